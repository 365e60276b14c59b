// `tallyhawk export` and `tallyhawk chart`: the tables as CSV or JSON, the games
// round trip through the importer, and the SVG charts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "domain/betting.h"
#include "handicap/standings_significance.h"
#include "store/record_store.h"
#include "tool_fixture.h"

namespace tallyhawk::testing {
namespace {

// The importer's source table, in the folder the TALLYHAWK_SHARED_DATA macro names.
const std::string kScores = std::string(TALLYHAWK_SHARED_DATA) + "/spreadspoke_scores.csv";

// Reads the whole file as bytes. A file that cannot be opened yields an empty string, so the later
// checks fail rather than throw.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Overlapping matches count, since each search restarts one character past the last match start:
// "aaa" holds "aa" twice.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Well-formed enough for an SVG: every element closed, in order.
bool TagsBalance(const std::string& xml) {
  // Names of the elements still open. A closing tag must match the last one pushed.
  std::vector<std::string> open;
  for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    const size_t end = xml.find('>', at);
    if (end == std::string::npos) return false;
    const std::string tag = xml.substr(at + 1, end - at - 1);
    // Processing instructions such as the XML declaration open no element.
    if (tag.starts_with("?")) continue;
    if (tag.starts_with("/")) {
      if (open.empty() || open.back() != tag.substr(1)) return false;
      open.pop_back();
    } else if (!tag.ends_with("/")) {
      // Only the name, the text before the first space, is pushed, so attributes never affect the
      // match. Self-closing tags push nothing.
      open.push_back(tag.substr(0, tag.find(' ')));
    }
  }
  // An element left open at the end also fails.
  return open.empty();
}

TEST(Export, GamesRoundTripThroughTheImporter) {
  DataFolder original;
  // Two seasons keep the run small. --add-teams lets the import create the teams it meets.
  ASSERT_EQ(original.Run({"import", kScores, "--seasons", "1986-1987", "--add-teams"}).exitCode, 0);
  const ToolRun exported = original.Run({"export", "games"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(
      exported.out.rfind("season,week,visitor,home,visitor_score,home_score,spread,total\n", 0),
      0u);
  // One line per game plus the header line.
  EXPECT_EQ(Count(exported.out, "\n"), ReadGames(original.path()).size() + 1);

  // Into a new folder: the same games table, ratings and all.
  DataFolder copy;
  WriteFile(copy.path() / "export.csv", exported.out);
  // The new folder is empty, so this import also needs --add-teams.
  const ToolRun imported = copy.Run({"import", "export.csv", "--add-teams"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(DumpAll(ReadGames(copy.path())), DumpAll(ReadGames(original.path())));

  // Back into the folder it came from with --update: nothing changes.
  WriteFile(original.path() / "export.csv", exported.out);
  const auto before = DumpAll(ReadGames(original.path()));
  // Importing the same games with --update must report "Updated 0 games" and leave every field
  // DumpAll shows unchanged.
  const ToolRun update = original.Run({"import", "export.csv", "--update"});
  ASSERT_EQ(update.exitCode, 0) << update.err;
  EXPECT_NE(update.out.find("Updated 0 games"), std::string::npos) << update.out;
  EXPECT_EQ(DumpAll(ReadGames(original.path())), before);
}

TEST(Export, SeasonsJsonAndRatings) {
  DataFolder f;
  ASSERT_EQ(f.Run({"import", kScores, "--seasons", "1986-1987", "--add-teams"}).exitCode, 0);
  const ToolRun json = f.Run({"export", "games", "--seasons", "1987-1987", "--format", "json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(json.out.rfind("[{\"season\":1987,\"week\":1,", 0), 0u) << json.out.substr(0, 80);
  // No "1986" appears anywhere in the output, so the season range filtered the export.
  EXPECT_EQ(json.out.find("1986"), std::string::npos);

  const ToolRun ratings = f.Run({"export", "ratings", "--seasons", "1986"});
  ASSERT_EQ(ratings.exitCode, 0) << ratings.err;
  EXPECT_EQ(ratings.out.rfind("season,week,visitor,home,HADJOFFENSE,HADJDEFFENSE,VADJOFFENSE,"
                              "VADJDEFFENSE,HOFFPWR,HDEFFPWR,VOFFPWR,VDEFFPWR\n1986,1,",
                              0),
            0u);

  // Each misuse must end with exit code 2: an unknown table, a stray argument, an unknown format
  // and a backwards range. wrong[1] labels the failing case.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"export", "teams"},
                                                {"export", "games", "sides"},
                                                {"export", "games", "--format", "xml"},
                                                {"export", "ratings", "--seasons", "1991-1986"}})
    EXPECT_EQ(f.Run(wrong).exitCode, 2) << wrong[1];
}

// Each standings record, strongest first week by week, with the wins and losses of its
// side and its p, raw and adjusted for the evaluations counted (21 tests each).
TEST(Export, StandingsWithTheirPAdjustedForTheTrialsCounted) {
  DataFolder f;
  {
    store::RecordStore db(f.path());
    // Three standings records go into two week tables, and Edge and Lucky share week 2's table.
    // Each pass opens its week's table as handle 1, inserts one record and closes the handle.
    for (auto [week, group, percentage, games, reverse] :
         {std::tuple{7, "Rev", 60, 30, "Y"}, {2, "Edge", 80, 40, "N"}, {2, "Lucky", 100, 5, "N"}}) {
      db.OpenTable(store::kSidesDb, store::WeekTableName(week), 1, store::StandingRecord::kLayout);
      store::StandingRecord s;
      s.GROUPNAME = group;
      s.WINPERCENTAGE = static_cast<int16_t>(percentage);
      s.NUMBEROFGAMES = static_cast<int16_t>(games);
      s.REVERSE = reverse;
      db.Insert(1, s);
      db.CloseTable(1);
    }
    // The adjusted p and evaluations columns checked below depend on what this counts before the
    // folder is closed.
    handicap::CountTrials(db, store::kSidesDb, 2, 1);
    db.CloseAll();
  }
  const ToolRun csv = f.Run({"export", "standings", "sides"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line);
  // The header plus one line per record.
  ASSERT_EQ(rows.size(), 4u) << csv.out;
  EXPECT_EQ(rows[0],
            "week,group,WINPERCENTAGE,NUMBEROFGAMES,REVERSE,wins,losses,binomial_p,adjusted_p,"
            "evaluations");
  // Records go week by week, and within week 2 the higher percentage comes first. Wins and losses
  // come from percentage and games: 100% of 5 is 5-0, 80% of 40 is 32-8, 60% of 30 is 18-12.
  EXPECT_EQ(rows[1].rfind("2,Lucky,100,5,N,5,0,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2].rfind("2,Edge,80,40,N,32,8,", 0), 0u) << rows[2];
  EXPECT_EQ(rows[3].rfind("7,Rev,60,30,Y,18,12,", 0), 0u) << rows[3];
  // Edge has the smallest p of the 42 tests counted: Holm multiplies it by 42.
  const auto field = [](const std::string& row, int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) at = row.find(',', at) + 1;
    return std::stod(row.substr(at, row.find(',', at) - at));
  };
  EXPECT_NEAR(field(rows[2], 7), domain::BinomialP(32, 8), 1e-15);
  // The tolerance is looser than for the raw p, since multiplying by 42 also scales any rounding
  // in the printed value.
  EXPECT_NEAR(field(rows[2], 8), 42 * domain::BinomialP(32, 8), 1e-12);
  EXPECT_EQ(field(rows[1], 8), 1);  // 0.039 x 41: capped at 1
  EXPECT_EQ(field(rows[3], 9), 2);

  const ToolRun json = f.Run({"export", "standings", "sides", "--format", "json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // The JSON holds the same records in the same order, with numbers unquoted.
  EXPECT_EQ(json.out.rfind("[{\"week\":2,\"group\":\"Lucky\",\"WINPERCENTAGE\":100,", 0), 0u)
      << json.out.substr(0, 80);
  // The totals' file has none: the header alone.
  const ToolRun totals = f.Run({"export", "standings", "totals"});
  ASSERT_EQ(totals.exitCode, 0) << totals.err;
  // A single line break means only the header was written.
  EXPECT_EQ(Count(totals.out, "\n"), 1u);

  // Each refusal exits with 2: a missing file name, an unknown file, a --seasons option that
  // standings do not take, and an extra argument.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"export", "standings"},
        {"export", "standings", "bets"},
        {"export", "standings", "sides", "--seasons", "1986-1991"},
        {"export", "standings", "sides", "extra"}})
    EXPECT_EQ(f.Run(wrong).exitCode, 2) << wrong.back();
}

TEST(Chart, LinesOfASeasonOneBarPerPlayedGameWithALine) {
  DataFolder f;
  ASSERT_EQ(f.Run({"import", kScores, "--seasons", "1986-1986", "--add-teams"}).exitCode, 0);
  const ToolRun run = f.Run({"chart", "lines", "--season", "1986", "--output", "lines.svg"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string svg = ReadText(f.path() / "lines.svg");
  EXPECT_TRUE(TagsBalance(svg));
  size_t played = 0;
  // A game counts as played when its spread is not 99 and at least one score is non-zero. Each
  // played game must draw exactly one element of class "bar".
  for (const auto& g : ReadGames(f.path())) played += g.SPREAD != 99 && (g.HSCORE || g.VSCORE);
  EXPECT_EQ(Count(svg, "class=\"bar\""), played);
  EXPECT_NE(run.out.find("Wrote lines.svg: " + std::to_string(played) + " bars."),
            std::string::npos);
  // A season that was never imported exits with 1. A missing --output is a usage error and exits
  // with 2.
  EXPECT_EQ(f.Run({"chart", "lines", "--season", "1990", "--output", "x.svg"}).exitCode, 1);
  EXPECT_EQ(f.Run({"chart", "lines", "--season", "1986"}).exitCode, 2);  // no --output
}

TEST(Chart, UnitsOfARunOneBarPerWeekAddedToTheResults) {
  DataFolder f;
  ASSERT_EQ(f.Run({"import", kScores, "--seasons", "1986-1987", "--add-teams"}).exitCode, 0);
  // A power method named Edge at 10 points per unit, then a group made of it, since the chart runs
  // a group.
  ASSERT_EQ(f.Run({"method", "add", "sides", "power", "Edge", "--points-per-unit", "10"}).exitCode,
            0);
  ASSERT_EQ(f.Run({"group", "add", "sides", "Edge", "power:Edge"}).exitCode, 0);
  const ToolRun run = f.Run(
      {"chart", "units", "sides", "--season", "1987", "--group", "Edge", "--output", "units.svg"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string svg = ReadText(f.path() / "units.svg");
  EXPECT_TRUE(TagsBalance(svg));
  // A season run adds every week before the last one it reads.
  const ToolRun json = f.Run({"handicap", "sides", "--season", "1987", "--group", "Edge"});
  // The chart needs one bar per week object of the handicap run, leaving out those whose
  // WEEKNUMBER is 0.
  EXPECT_EQ(Count(svg, "class=\"bar\""),
            Count(json.out, "{\"WEEKNUMBER\":") - Count(json.out, "{\"WEEKNUMBER\":0,"));
  // The units chart refuses --week with a usage error.
  EXPECT_EQ(f.Run({"chart", "units", "sides", "--season", "1987", "--week", "3", "--group", "Edge",
                   "--output", "one-week.svg"})
                .exitCode,
            2);
}

}  // namespace
}  // namespace tallyhawk::testing
