// The values of an import row that both file formats share, parsed and checked one
// rule each: a bad value adds a note naming the column and what is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/source_game.h"

namespace tallyhawk::tools {

// Plausibility bounds: values outside them cannot be right and refuse the row.
inline constexpr int kMaxScore = 99;      // no team has scored 100
inline constexpr double kMaxSpread = 40;  // points either way
inline constexpr double kMinTotal = 20, kMaxTotal = 90;
inline constexpr int kFirstSeason = 1920, kLastSeason = 2100;
inline constexpr int kLastWeek = 22;

// The whole text is a decimal integer / number (blanks around it allowed).
std::optional<int> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);
bool IsBlank(std::string_view text);
// "M/D/YYYY".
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
