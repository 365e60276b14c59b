// The CSV import's row path on any bytes, without a database: the CSV reader, the
// format recognised from the header (the historical scores file, nflverse's games
// file, the plain format), that format's row reader, the weeks settled by date and
// the placement among stored games (none). Every refusal is a noted problem or a
// CsvError; every game let through is one the database may hold; and every message,
// passed through Printable, holds no control character but the line break.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "csv_reader.h"
#include "domain/game_rules.h"
#include "franchise_spellings.h"
#include "franchises.h"
#include "import_checks.h"
#include "import_formats.h"
#include "printable.h"
#include "row_values.h"

namespace {

using namespace tallyhawk::tools;

// Every franchise's team name, and the spellings shipped beside the programs.
const TeamNames& Teams() {
  static const TeamNames teams = [] {
    std::vector<std::string> names;
    for (const Franchise& f : Franchises()) names.emplace_back(f.name);
    return TeamNames(names, FranchiseSpellings::Load("/nonexistent"));
  }();
  return teams;
}

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

void CheckPrintable(const std::string& text) {
  for (unsigned char c : Printable(text))
    if ((c < 0x20 && c != '\n') || c == 0x7F) Fail("a control character got out", text);
}

// What the games table can hold and the ratings can use.
void CheckGame(const SourceGame& g, SeasonRange seasons) {
  const std::string where = "line " + std::to_string(g.line);
  if (!seasons.Contains(g.season)) Fail("a season outside the range", where);
  if (g.week < 1 || g.week > kLastWeek) Fail("a week outside the season", where);
  if (!Teams().InList(g.home) || !Teams().InList(g.visitor) || g.home == g.visitor)
    Fail("teams not in the list, or a team playing itself", where);
  using namespace tallyhawk::domain;
  if (!ScoreIsPossible(g.homeScore) || !ScoreIsPossible(g.visitorScore))
    Fail("a score out of bounds", where);
  if (!SpreadIsPossible(g.spread) || !TotalIsPossible(g.projection))
    Fail("a line out of bounds", where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<CsvRow> rows;
  try {
    rows = ParseCsv(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.csv");
  } catch (const CsvError& e) {
    CheckPrintable(e.what());
    return 0;
  }
  if (rows.empty()) return 0;
  const auto format = RecogniseFormat(rows.front());
  if (!format) return 0;
  const SeasonRange seasons{kFirstSeason, kLastSeason};
  ReadResult read;
  switch (*format) {
    case FileFormat::ScoresHistory:
      read = ReadScoresHistoryRows(rows, seasons, Teams());
      break;
    case FileFormat::Nflverse:
      read = ReadNflverseRows(rows, seasons, Teams());
      break;
    case FileFormat::Plain:
      read = ReadPlainRows(rows, seasons, Teams());
      break;
  }
  for (const SourceGame& g : read.games) CheckGame(g, seasons);
  std::vector<LineNote> corrections;
  SettleWeeksByDate(read.games, corrections, read.problems);
  for (const SourceGame& g : read.games) CheckGame(g, seasons);
  PlaceAmongStored(std::move(read.games), {}, read.problems);
  for (const LineNote& note : read.problems) CheckPrintable(note.text);
  for (const LineNote& note : corrections) CheckPrintable(note.text);
  return 0;
}
