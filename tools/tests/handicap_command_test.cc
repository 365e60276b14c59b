// `tallyhawk handicap sides|totals` through the tool's dispatcher, in a data folder.
#include <gtest/gtest.h>

#include <string>

#include "handicap/tests/data_folder.h"
#include "store/shared_files.h"
#include "tool_fixture.h"

namespace tallyhawk::tools {
namespace {

namespace testing = handicap::testing;
using testing::DataFolder;

using tallyhawk::testing::ToolRun;

// Puts "handicap" and the run kind before the options and runs the tool in the folder, returning
// its exit code, output and error text.
ToolRun Tallyhawk(DataFolder& f, const std::string& which, std::vector<std::string> options = {}) {
  std::vector<std::string> args{"handicap", which};
  args.insert(args.end(), options.begin(), options.end());
  return tallyhawk::testing::RunTallyhawkIn(f, args);
}

// Weeks 1-3: Hawks host Owls, 20 to 10, on a line of 0; the home team is rated 1.5
// units ahead in offence, which the method "Edge" turns into a projection of -5.
void AddWeeks(DataFolder& f) {
  // Seasons are stored as two digits here, so season 90 is what the handoffs and options below
  // refer to.
  for (int w = 1; w <= 3; ++w) {
    store::GameRecord g = testing::EngineGame({.season = 90,
                                               .week = w,
                                               .home = "Hawks",
                                               .visitor = "Owls",
                                               .homeScore = 20,
                                               .visitorScore = 10});
    g.HOFFPWR = 1.5;
    f.Add(g);
  }
  // A power method Edge at 10 points per unit, and a group Edge whose only member is that method.
  f.Add(store::kSidesDb, testing::PowerMethod("Edge", 10));
  f.Add(store::kSidesDb, testing::Group("Edge", 1, 0, {{"POWER", "Edge"}}));
  f.Preferences(99);
}

TEST(BatchCommand, PrintsTheRunAsJson) {
  DataFolder f;
  AddWeeks(f);
  // The handoff gives seasons 90 to 90, weeks 3 to 3, and the group name padded to its field
  // width.
  f.Handoff("90", "90", "3", "3", testing::Padded("Edge"));
  const ToolRun run = Tallyhawk(f, "sides");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string pick =
      "\"HOME\":\"Hawks            \",\"VISITOR\":\"Owls             \",\"LINE\":0,"
      "\"PROJECTION\":-5,\"HSCORE\":20,\"VSCORE\":10,\"HOMECOLOR\":2,\"VISITORCOLOR\":15";
  // The output must begin with the game slots. Team names keep the padding they have in the games
  // table.
  EXPECT_EQ(run.out.rfind("{\"GameSlots\":[{" + pick + "}],\"PickCount\":1,\"WeekWins\":1,", 0), 0u)
      << run.out;
  // Items 8 and 9 hold the last member slot (10, not in use) as the run leaves them.
  EXPECT_NE(
      run.out.find("\"CurrentSeason\":90,\"CurrentWeek\":3,\"Handoff\":[\"90\",\"90\",\"3\",\"3\","
                   "\"Owls             \",\"\",\"Edge                 \",\"     \","
                   "\"NOT IN USE         \",\"WEEK\"],\"Ended\":\"report\","
                   "\"Weeks\":[{\"Season\":90,\"Week\":3,\"Picks\":[{" +
                   pick +
                   ",\"Z\":0,\"DIFFERENCE\":5,\"Side\":\"home\",\"Result\":\"won\",\"Units\":1,"
                   "\"Group\":\"Edge\",\"Members\":[{\"Method\":\"Edge\",\"Projection\":-5,"
                   "\"Vote\":\"for\"}]}]}]"),
      std::string::npos)
      << run.out;
  // A single week adds nothing to the week results: no season, no graded total.
  EXPECT_NE(run.out.find(",\"Units\":0,\"ROI\":null,\"BreakEvenZ\":null,\"BreakEvenP\":null,"
                         "\"Seasons\":[]}\n"),
            std::string::npos)
      << run.out;
}

TEST(BatchCommand, ExitStatusByHowTheRunEnded) {
  DataFolder f;
  AddWeeks(f);
  // A season without games ends the run as "no-game" and still exits with 0.
  f.Handoff("91", "91", "1", "1", testing::Padded("Edge"));  // no game there
  ToolRun run = Tallyhawk(f, "sides");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("\"Ended\":\"no-game\""), std::string::npos) << run.out;

  // The group exists only in the sides file. A totals run reports the error in its JSON, repeats
  // it on the error stream and exits with 1.
  f.Handoff("90", "90", "3", "3", testing::Padded("Edge"));  // a group the totals lack
  run = Tallyhawk(f, "totals");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("\"Ended\":\"error\",\"Error\":\"The group \\\"Edge\\\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.err.find("is not in Group of nfl.db3"), std::string::npos) << run.err;

  // An unknown run kind is a usage error that prints nothing.
  run = Tallyhawk(f, "both");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty());
}

TEST(BatchCommand, RunOptionsWriteTheHandoffAsHcmainWould) {
  DataFolder f;
  AddWeeks(f);
  f.Handoff("86", "91", "1", "21", "AUTOMATIC");
  // The options replace the handoff. 1990 becomes "90" in both season items, week 3 fills both
  // week items, and the group is padded. Items 4, 5, 7 and 8 are cleared and the last item reads
  // "WEEK".
  ToolRun run = Tallyhawk(f, "sides", {"--season", "1990", "--week", "3", "--group", "Edge"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const store::Handoff h = store::ReadHandoff(f.path());
  EXPECT_EQ(h.items, (std::array<std::string, 10>{"90", "90", "3", "3", "", "",
                                                  "Edge                 ", "", "", "WEEK"}));
  EXPECT_NE(run.out.find("\"PickCount\":1,\"WeekWins\":1,"), std::string::npos) << run.out;

  // Without --week the run spans weeks 1 to 21, and --best writes AUTOMATIC as the group.
  run = Tallyhawk(f, "sides", {"--season", "1990", "--best"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      store::ReadHandoff(f.path()).items,
      (std::array<std::string, 10>{"90", "90", "1", "21", "", "", "AUTOMATIC", "", "", "WEEK"}));
  // The --seasons=from-to form sets the last season item to "91".
  run = Tallyhawk(f, "sides", {"--seasons=1990-1991", "--group", "Edge"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(store::ReadHandoff(f.path())[store::HandoffItem::LastSeason], "91");
}

TEST(BatchCommand, RunOptionsThatDescribeNoRunAreRefusedAndWriteNothing) {
  const std::vector<std::vector<std::string>> refused{
      {"--season", "1990"},                                         // no selection
      {"--group", "Edge", "--best", "--season", "1990"},            // two selections
      {"--week", "3", "--group", "Edge"},                           // a week without its season
      {"--seasons", "1991-1990", "--best"},                         // backwards
      {"--season", "90", "--best"},                                 // not a year
      {"--season", "1990", "--week", "23", "--best"},               // no such week
      {"--seasons", "1986-1991", "--group", "Edge", "--held-out"},  // held out needs --best
      {"--season", "1990", "--best", "--held-out"},                 // and several seasons
      {"--season", "1990", "--group", "A name far too long for a group"},
  };
  // Each case gets a fresh folder and handoff, so no earlier refusal can affect it. First week
  // still reading "3" shows the refusal wrote nothing.
  for (const auto& options : refused) {
    DataFolder f;
    AddWeeks(f);
    f.Handoff("90", "90", "3", "3", testing::Padded("Edge"));
    const ToolRun run = Tallyhawk(f, "sides", options);
    EXPECT_EQ(run.exitCode, 2) << options[0] << " " << options[1] << ": " << run.err;
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(store::ReadHandoff(f.path())[store::HandoffItem::FirstWeek], "3");
  }
}

TEST(BatchCommand, HeldOutRunsCarryTheirRecordBesideTheInSampleOne) {
  DataFolder f;
  AddWeeks(f);
  // --held-out is accepted here because it comes with --best and a range of several seasons. No
  // handoff is set, so the options alone describe the run.
  const ToolRun run = Tallyhawk(f, "sides", {"--seasons", "1990-1991", "--best", "--held-out"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // No standings and a group that only ever wins: nothing picked either way.
  EXPECT_NE(run.out.find(",\"HeldOut\":{\"TotalGames\":3,\"TotalWins\":0,\"TotalLosses\":0,"
                         "\"Units\":0,\"ROI\":null,"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace tallyhawk::tools
