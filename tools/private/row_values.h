// The values of an import row that both file formats share, parsed and checked one
// rule each: a bad value adds a note naming the column and what is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/calendar.h"
#include "domain/game_rules.h"
#include "source_game.h"

namespace tallyhawk::tools {

// Plausibility bounds of a game (a value outside them refuses the row) are the
// domain's; the file's seasons are four-digit years within these.
using domain::kMaxScore;
using domain::kMaxSpread;
using domain::kMaxTotal;
using domain::kMinTotal;
inline constexpr int kFirstSeason = 1900 + domain::kFirstStoredSeason,
                     kLastSeason = 1900 + domain::kLastStoredSeason;
inline constexpr int kLastWeek = domain::kWeeksInSeason;

// The whole text is a decimal integer / number (blanks around it allowed).
std::optional<int> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);
bool IsBlank(std::string_view text);
// "M/D/YYYY" (the historical file) or "YYYY-MM-DD" (nflverse).
std::optional<GameDate> ParseDate(std::string_view text);

// Collects the problems of one row.
class RowCheck {
 public:
  RowCheck(int line, std::vector<LineNote>& problems) : line_(line), problems_(problems) {}
  void Problem(const std::string& text);
  bool ok() const { return ok_; }

  // A four-digit season year.
  std::optional<int> Season(std::string_view column, std::string_view text);
  // Both scores empty: a game not yet played (0, 0). Else both whole numbers 0..99.
  void Scores(std::string_view homeText, std::string_view visitorText, SourceGame& game);
  // A total line: empty is no line; else kMinTotal..kMaxTotal.
  void Total(std::string_view column, std::string_view text, SourceGame& game);
  // SPREAD already turned to the home side: kNoLine, or within kMaxSpread.
  void Spread(std::string_view column, double spread, SourceGame& game);
  // Home and visitor are different teams.
  void Teams(const SourceGame& game);

 private:
  int line_;
  std::vector<LineNote>& problems_;
  bool ok_ = true;
};

}  // namespace tallyhawk::tools
