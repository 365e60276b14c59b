// `tallyhawk handicap sides|totals` through the tool's dispatcher, in a data folder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dispatcher.h"
#include "handicap/tests/data_folder.h"

namespace tallyhawk::tools {
namespace {

namespace testing = handicap::testing;
using testing::DataFolder;

struct ToolRun {
  int rc;
  std::string out, err;
};

ToolRun Tallyhawk(DataFolder& f, const std::string& which) {
  f.Close();
  std::ostringstream out, err;
  const std::string args[] = {"handicap", which};
  const int rc = RunTool(args, out, err, f.path().string());
  return {rc, out.str(), err.str()};
}

// Weeks 1-3: Hawks host Owls, 20 to 10, on a line of 0; the home team is rated 1.5
// units ahead in offence, which the method "Edge" turns into a projection of -5.
void AddWeeks(DataFolder& f) {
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
  f.Add(store::kSidesDb, testing::PowerMethod("Edge", 10));
  f.Add(store::kSidesDb, testing::Group("Edge", 1, 0, {{"POWER", "Edge"}}));
  f.Preferences(99);
}

TEST(BatchCommand, PrintsTheRunAsJson) {
  DataFolder f;
  AddWeeks(f);
  f.Handoff("90", "90", "3", "3", testing::Padded("Edge"));
  const ToolRun run = Tallyhawk(f, "sides");
  EXPECT_EQ(run.rc, 0) << run.err;
  const std::string pick =
      "\"HOME\":\"Hawks            \",\"VISITOR\":\"Owls             \",\"LINE\":0,"
      "\"PROJECTION\":-5,\"HSCORE\":20,\"VSCORE\":10,\"HOMECOLOR\":2,\"VISITORCOLOR\":15";
  EXPECT_EQ(run.out.rfind("{\"GameSlots\":[{" + pick + "}],\"PickCount\":1,\"WeekWins\":1,", 0), 0u)
      << run.out;
  // Items 8 and 9 hold the last member slot (10, not in use) as the run leaves them.
  EXPECT_NE(
      run.out.find("\"CurrentSeason\":90,\"CurrentWeek\":3,\"Handoff\":[\"90\",\"90\",\"3\",\"3\","
                   "\"Owls             \",\"\",\"Edge                 \",\"     \","
                   "\"NOT IN USE         \",\"WEEK\"],\"Ended\":\"report\","
                   "\"Weeks\":[{\"Season\":90,\"Week\":3,\"Picks\":[{" +
                   pick + ",\"Z\":0,\"DIFFERENCE\":5}]}]}\n"),
      std::string::npos)
      << run.out;
}

TEST(BatchCommand, ExitStatusByHowTheRunEnded) {
  DataFolder f;
  AddWeeks(f);
  f.Handoff("91", "91", "1", "1", testing::Padded("Edge"));  // no game there
  ToolRun run = Tallyhawk(f, "sides");
  EXPECT_EQ(run.rc, 0);
  EXPECT_NE(run.out.find("\"Ended\":\"no-game\""), std::string::npos) << run.out;

  f.Handoff("90", "90", "3", "3", testing::Padded("Edge"));  // a group the totals lack
  run = Tallyhawk(f, "totals");
  EXPECT_EQ(run.rc, 1);
  EXPECT_NE(run.out.find("\"Ended\":\"error\",\"Error\":\"The group \\\"Edge\\\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.err.find("is not in Group of nfl.db3"), std::string::npos) << run.err;

  run = Tallyhawk(f, "both");
  EXPECT_EQ(run.rc, 2);
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace tallyhawk::tools
