/*
 * Parses and checks the values an import row shares with every file format. The free functions
 * trim the text and return nullopt when anything is left over, so "12a" or "7.5" is never read as
 * an integer. A RowCheck holds one row's line number and a reference to the shared problem list.
 * Each check method either stores its value in the SourceGame or appends a LineNote and clears
 * ok_. A caller can therefore run every check on a row, collecting all of its problems, and test
 * ok() once at the end.
 */
#include "row_values.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "store/fixed_text.h"

namespace tallyhawk::tools {
namespace {

// Spaces and tabs are removed from the front here; the right end is trimmed by store::TrimRight.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return store::TrimRight(s);
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// The '+' is dropped because from_chars refuses a plus sign but accepts a minus, so " +7 " gives 7
// and "-3" gives -3; blank text, trailing characters and out-of-range values give nullopt.
std::optional<int> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also parses "inf" and "nan"; isfinite refuses them.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

std::optional<GameDate> ParseDate(std::string_view text) {
  GameDate d;
  text = Trim(text);
  // "YYYY-MM-DD" or "M/D/YYYY".
  const bool iso = text.size() > 4 && text[4] == '-';
  const char separator = iso ? '-' : '/';
  // Lists the date fields in the order they appear in the text, so one loop reads both formats.
  int* parts[] = {iso ? &d.year : &d.month, iso ? &d.month : &d.day, iso ? &d.day : &d.year};
  for (int i = 0; i < 3; ++i) {
    // The first two fields end at the separator and the third runs to the end, so anything after
    // the year makes ParseInteger fail.
    const size_t slash = i < 2 ? text.find(separator) : text.size();
    if (slash == std::string_view::npos) return std::nullopt;
    auto v = ParseInteger(text.substr(0, slash));
    if (!v) return std::nullopt;
    *parts[i] = *v;
    text.remove_prefix(i < 2 ? slash + 1 : slash);
  }
  // February is allowed 29 days in every year. Years may run to kLastSeason + 1, one past the last
  // season year.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1] ||
      d.year < kFirstSeason || d.year > kLastSeason + 1) {
    return std::nullopt;
  }
  return d;
}

// Worked check for 1970-01-01: y is 1969, era 4, yoe 369, doy 306 and doe 135080. 4 * 146097 +
// 135080 = 719468, minus 719468 gives 0.
int GameDate::DayNumber() const {
  // Days from civil date (proleptic Gregorian), the well-known era algorithm.
  const int y = year - (month <= 2);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // January and February count as months 10 and 11 of a year that starts in March, so the leap day
  // falls at the end of the year.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string GameDate::Text() const {
  // No leading zeros: October 7, 1990 is "10/7/1990".
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

// Once any check of the row fails, ok_ stays false.
void RowCheck::Problem(const std::string& text) {
  problems_.push_back({line_, text});
  ok_ = false;
}

std::optional<int> RowCheck::Season(std::string_view column, std::string_view text) {
  auto season = ParseInteger(text);
  if (!season || *season < kFirstSeason || *season > kLastSeason) {
    Problem(std::string(column) + " " + Quoted(text) + " is not a season year such as 1986");
    return std::nullopt;
  }
  return season;
}

// Both scores are parsed before either is stored, so both bad values are reported. If either is
// bad, the game keeps 0 and 0.
void RowCheck::Scores(std::string_view homeText, std::string_view visitorText, SourceGame& game) {
  const bool homeEmpty = IsBlank(homeText), visitorEmpty = IsBlank(visitorText);
  if (homeEmpty && visitorEmpty) return;  // not played yet
  if (homeEmpty != visitorEmpty) {
    Problem("only one of the two scores is given; give both, or neither for a game not yet played");
    return;
  }
  auto score = [&](std::string_view text, const char* who) -> std::optional<int> {
    auto v = ParseInteger(text);
    if (v && *v >= 0 && *v <= kMaxScore) return v;
    Problem(std::string("the ") + who + " score " + Quoted(text) +
            " is not a whole number from 0 to " + std::to_string(kMaxScore));
    return std::nullopt;
  };
  auto home = score(homeText, "home");
  auto visitor = score(visitorText, "visitor");
  if (!home || !visitor) return;
  game.homeScore = *home;
  game.visitorScore = *visitor;
}

// A blank total sets kNoLine explicitly instead of leaving the previous value.
void RowCheck::Total(std::string_view column, std::string_view text, SourceGame& game) {
  if (IsBlank(text)) {
    game.projection = kNoLine;
    return;
  }
  auto total = ParseNumber(text);
  if (!total || *total < kMinTotal || *total > kMaxTotal) {
    std::ostringstream os;
    os << column << " " << Quoted(text) << " is not a total line from " << kMinTotal << " to "
       << kMaxTotal << " points (leave it empty when there is no line)";
    Problem(os.str());
    return;
  }
  game.projection = *total;
}

// kNoLine skips the range test. The limit is exclusive, so a spread of exactly 40 passes. The
// message prints the home-side value, whose sign may differ from the file's.
void RowCheck::Spread(std::string_view column, double spread, SourceGame& game) {
  if (spread != kNoLine && std::fabs(spread) > kMaxSpread) {
    std::ostringstream os;
    os << column << " " << spread << " is more than " << kMaxSpread
       << " points; no spread is that large";
    Problem(os.str());
    return;
  }
  game.spread = spread;
}

void RowCheck::Teams(const SourceGame& game) {
  // The empty test keeps two empty names from being reported as a team playing itself.
  if (!game.home.empty() && game.home == game.visitor)
    Problem("the " + game.home + " cannot play themselves");
}

}  // namespace tallyhawk::tools
