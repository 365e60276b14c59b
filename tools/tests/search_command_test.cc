// `tallyhawk search sides|totals` through the tool's dispatcher, in a data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dispatcher.h"
#include "domain/settings.h"
#include "handicap/engine.h"
#include "handicap/tests/data_folder.h"
#include "tool_fixture.h"

namespace tallyhawk::tools {
namespace {

namespace testing = handicap::testing;
using testing::DataFolder;

using tallyhawk::testing::RunTallyhawkIn;
using tallyhawk::testing::ToolRun;

// Seasons 1986-1987 of four teams, two games a week, drawn from a seeded generator,
// and three power methods that read the offence powers differently.
void AddSeasons(DataFolder& f) {
  // The fixed seed draws the same scores, lines and powers on every run, so the reported counts
  // repeat exactly.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> score(0, 35), halfPoints(-20, 20);
  std::uniform_real_distribution<double> power(0.8, 1.3);
  const char* teams[] = {"Hawks", "Owls", "Bears", "Cats"};
  // Seasons are given as two-digit years, 86 and 87, which the searches below name 1986-1987; 2
  // seasons of 16 weeks with 2 games a week make 64 games.
  for (int season = 86; season <= 87; ++season)
    for (int week = 1; week <= 16; ++week)
      for (int i = 0; i < 4; i += 2) {
        // week % 3 rotates the pairings: in week 1, i = 0 puts Owls at home to Bears and i = 2
        // puts Cats at home to Hawks.
        const int shift = week % 3;
        // The braced initializer draws homeScore, then visitorScore, then the line, in field
        // order, and the four powers follow; changing that order changes every game drawn.
        // halfPoints / 2.0 gives lines from -10 to 10 in half points, a draw of -7 giving -3.5.
        store::GameRecord g = testing::EngineGame({.season = season,
                                                   .week = week,
                                                   .home = teams[(i + shift) % 4],
                                                   .visitor = teams[(i + shift + 1) % 4],
                                                   .homeScore = score(rng),
                                                   .visitorScore = score(rng),
                                                   .line = halfPoints(rng) / 2.0});
        g.HOFFPWR = power(rng);
        g.VOFFPWR = power(rng);
        g.HDEFFPWR = power(rng);
        g.VDEFFPWR = power(rng);
        f.Add(g);
      }
  // Three power methods give 3 groups of 2 and 3 groups of 1, the counts the tests below expect.
  f.Add(store::kSidesDb, testing::PowerMethod("Both", 10, 1));
  f.Add(store::kSidesDb, testing::PowerMethod("Offence", 7, 2));
  f.Add(store::kSidesDb, testing::PowerMethod("Defence", 12, 3));
  f.Preferences(2);
}

// The value after "key": in `json`, up to the next comma or brace.
std::string After(const std::string& json, const std::string& key, size_t from = 0) {
  // For key Wins it finds "Wins": and starts key.size() + 3 characters on, past both quotes and
  // the colon, so on "Wins":12,"Losses":9 it returns 12; a missing key returns a text no real
  // value equals, so the comparison fails with the key named.
  const size_t at = json.find("\"" + key + "\":", from);
  if (at == std::string::npos) return "(no " + key + ")";
  const size_t start = at + key.size() + 3;
  return json.substr(start, json.find_first_of(",}", start) - start);
}

TEST(SearchCommand, JsonListsEveryGroupAsItsOrdinaryRunReportsIt) {
  DataFolder f;
  AddSeasons(f);
  const ToolRun run = RunTallyhawkIn(
      f, {"search", "sides", "--all-methods", "--size", "2", "--seasons", "1986-1987", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string& j = run.out;
  EXPECT_EQ(After(j, "Trials"), "3");
  for (const char* key :
       {"\"Groups\":[{\"Members\":[\"power:", "\"HeldOut\":{\"Seasons\":[{\"Season\":1986,",
        "\"RealityCheckP\":", "\"SpaP\":", "\"AdjustedP\":", "\"ROI\":"})
    EXPECT_NE(j.find(key), std::string::npos) << key << " in " << j;

  // Each listed group against an ordinary run of it, saved as `group add` saves it.
  size_t at = 0;
  int groups = 0;
  // Only entries before "HeldOut" are scanned, so member lists further on are not taken for
  // groups; each pass resumes after the second member just read.
  while ((at = j.find("{\"Members\":[\"power:", at)) != std::string::npos &&
         at < j.find("\"HeldOut\"")) {
    // The 19 skips {"Members":["power: exactly, leaving the first method name up to its closing
    // quote; the 6 skips power: before the second name.
    const size_t first = at + 19, firstEnd = j.find('"', first);
    const size_t second = j.find("power:", firstEnd) + 6, secondEnd = j.find('"', second);
    const std::string a = j.substr(first, firstEnd - first),
                      b = j.substr(second, secondEnd - second);
    const std::string name = "G" + std::to_string(groups);
    std::ostringstream out, err;
    const std::vector<std::string> add = {"group", "add",        "sides",
                                          name,    "power:" + a, "power:" + b};
    ASSERT_EQ(RunTool(add, out, err, f.path().string()), 0) << err.str();
    f.Handoff("86", "87", "1", "21", testing::Padded(name));
    f.Close();
    const handicap::RunState ordinary = testing::Run(f);
    ASSERT_EQ(ordinary.ended, handicap::RunEnd::Report) << ordinary.error;
    SCOPED_TRACE(a + " + " + b);
    std::ostringstream wins, losses;
    wins << ordinary.TotalWins;
    losses << ordinary.TotalLosses;
    // Searching from at reads this group's Wins and Losses rather than the first in the output;
    // the ordinary totals go through a stream so they compare as text.
    EXPECT_EQ(After(j, "Wins", at), wins.str());
    EXPECT_EQ(After(j, "Losses", at), losses.str());
    ++groups;
    at = secondEnd;
  }
  EXPECT_EQ(groups, 3);
}

TEST(SearchCommand, PlainListHeldOutAndPValues) {
  DataFolder f;
  AddSeasons(f);
  const ToolRun run =
      RunTallyhawkIn(f, {"search", "sides", "--methods", "power:Both", "power:Offence",
                         "power:Defence", "--size", "1", "--seasons", "1986-1987", "--top", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("3 groups of 1 from 3 methods, seasons 1986-1987"), std::string::npos)
      << run.out;
  // --top 2 keeps ranks 1 and 2 of the 3 groups, so a row for 2 must appear and one for 3 must
  // not.
  EXPECT_NE(run.out.find("\n2     "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\n3     "), std::string::npos) << run.out;  // --top 2
  EXPECT_NE(run.out.find("  1986  "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Reality Check p "), std::string::npos) << run.out;
  // The progress count is written to err behind a carriage return, and its last state must read 3
  // of 3.
  EXPECT_NE(run.err.find("\revaluated 3 of 3 groups"), std::string::npos) << run.err;
}

// Without --seasons the search covers the seasons the folder's settings give runs;
// --seasons covers its own even beyond them, as `handicap --seasons` does.
TEST(SearchCommand, SeasonsFromTheSettingsUnlessGiven) {
  DataFolder f;
  AddSeasons(f);
  domain::Settings settings;
  // Runs of 87 to 87 limit the settings to 1987 alone, so the search without --seasons must say
  // 1987-1987.
  settings.calendar.runs = {87, 87};
  domain::WriteSettings(settings, f.path());
  const std::vector<std::string> search = {"search",        "sides",  "--methods", "power:Both",
                                           "power:Offence", "--size", "1"};
  ToolRun run = RunTallyhawkIn(f, search);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("seasons 1987-1987"), std::string::npos) << run.out;

  // The settings now give 1986 only, yet --seasons 1986-1987 overrides them, and 1987 then shows
  // as a held-out season row.
  settings.calendar.runs = {86, 86};
  domain::WriteSettings(settings, f.path());
  std::vector<std::string> both = search;
  both.insert(both.end(), {"--seasons", "1986-1987"});
  run = RunTallyhawkIn(f, both);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("seasons 1986-1987"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  1987  "), std::string::npos) << "1987 held out: " << run.out;

  // This hand-written runs entry gives the search no seasons it accepts, so without --seasons it
  // fails with exit 1 and names the option.
  std::ofstream(f.path() / domain::kSettingsFile) << "[seasons]\nruns = 1986\n";
  run = RunTallyhawkIn(f, search);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("--seasons FIRST-LAST"), std::string::npos) << run.err;
}

TEST(SearchCommand, RefusesWhatCannotBeSearched) {
  struct Case {
    std::vector<std::string> args;
    int rc;
    std::string says;
  };
  // Exit 2 marks what the arguments alone refuse; 1 marks what only the folder can refuse, here a
  // power method it does not hold.
  const Case cases[] = {
      {{"search", "sides", "--size", "2"}, 2, "--methods"},
      {{"search", "sides", "--all-methods"}, 2, "--size"},
      {{"search", "sides", "--all-methods", "--size", "11"}, 2, "1 to 10"},
      {{"search", "sides", "--all-methods", "--size", "4"}, 2, "at least 4 methods"},
      {{"search", "sides", "--methods", "power:Both", "power:Nowhere", "--size", "1"},
       1,
       "no power method 'Nowhere'"},
      {{"search", "sides", "--methods", "power:Both", "power:Both", "--size", "1"}, 2, "twice"},
      {{"search", "sides", "--methods", "Both", "--size", "1"}, 2, "score:NAME or power:NAME"},
      {{"search", "sides", "--all-methods", "--size", "1", "--rule", "vote"},
       2,
       "average or consensus"},
      {{"search", "sides", "--all-methods", "--size", "1", "--seasons", "1991-1986"},
       2,
       "runs backwards"},
      {{"search", "sides", "--all-methods", "--size", "1", "--seasons", "1900-1986"},
       2,
       "season years"},
      {{"search", "spreads", "--all-methods", "--size", "1"}, 2, "sides"},
  };
  DataFolder f;
  AddSeasons(f);
  for (const Case& c : cases) {
    const ToolRun run = RunTallyhawkIn(f, c.args);
    EXPECT_EQ(run.exitCode, c.rc) << c.args.back() << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace tallyhawk::tools
