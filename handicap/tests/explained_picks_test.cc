// Picks explained: for every listed pick the side as a word, the result, the units and
// how each member of the group voted, in the run state and in the batch output.
#include <gtest/gtest.h>

#include <string>

#include "data_folder.h"
#include "handicap/batch_output.h"

namespace tallyhawk::handicap {
namespace {

using testing::DataFolder;
using testing::EngineGame;

store::GameRecord Rated(int week, std::string_view home, std::string_view visitor, int hscore,
                        int vscore, double line) {
  store::GameRecord g = EngineGame(90, week, home, visitor, hscore, vscore, line);
  g.HOFFPWR = 1.5;  // a power method of P points per unit projects the home team by P / 2
  return g;
}

TEST(ExplainedPicks, SideResultUnitsAndEveryMembersVote) {
  DataFolder f;
  for (auto [home, visitor] : {std::pair{"Hawks", "Owls"}, {"Bears", "Cats"}, {"Lions", "Rams"}})
    f.Add(Rated(1, home, visitor, 20, 10, 0));
  f.Add(Rated(2, "Hawks", "Owls", 20, 10, -2));                // home covers
  f.Add(Rated(2, "Bears", "Cats", 20, 10, -10));               // a push
  f.Add(Rated(2, "Lions", "Rams", 0, 0, 0));                   // not yet played
  f.Add(store::kSidesDb, testing::PowerMethod("Strong", 10));  // -5
  f.Add(store::kSidesDb, testing::PowerMethod("Mild", 2));     // -1
  f.Add(store::kSidesDb, testing::PowerMethod("Even", 4));     // -2
  store::PowerMethodRecord limited = testing::PowerMethod("Limited", 10);
  limited.MAXIMUMLINE = -20;  // every line here is above it: no opinion
  f.Add(store::kSidesDb, limited);
  f.Add(store::kSidesDb,
        testing::Group(
            "Panel", 1, 5,
            {{"POWER", "Strong"}, {"POWER", "Mild"}, {"POWER", "Limited"}, {"POWER", "Even"}}));
  f.Preferences(99);
  f.Handoff("90", "90", "2", "2", testing::Padded("Panel"));
  const RunState st = testing::Run(f);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  ASSERT_EQ(st.weeks.size(), 1u);
  const std::vector<RankedPick>& picks = st.weeks[0].picks;
  ASSERT_EQ(picks.size(), 3u);  // by DIFFERENCE: the push, the unplayed game, then Hawks

  // Hawks on -2: Strong -5 takes the home team, Mild -1 the visitor, Even -2 sits on
  // the line; P is the mean -3, the home team.
  const PickExplanation& hawks = picks[2].why;
  EXPECT_EQ(hawks.group, "Panel");
  EXPECT_EQ(hawks.BelowCount, 1);
  EXPECT_EQ(hawks.AboveCount, 1);
  EXPECT_EQ(hawks.DissentCount, 2);  // the filtered member and the minority of a tie
  EXPECT_EQ(hawks.DEVIATIONS, 5);
  ASSERT_EQ(hawks.members.size(), 4u);
  const std::pair<std::string, std::string_view> votes[] = {
      {"Strong", "for"}, {"Mild", "against"}, {"Limited", "filtered"}, {"Even", "none"}};
  for (size_t m = 0; m < 4; ++m) {
    EXPECT_EQ(hawks.members[m].method, votes[m].first);
    EXPECT_EQ(hawks.members[m].vote, votes[m].second) << votes[m].first;
  }
  EXPECT_EQ(hawks.members[2].projection, -5);  // its own figure, before the limits

  const std::string json = BatchJson(st);
  for (const char* expected :
       {"\"Side\":\"visitor\",\"Result\":\"push\",\"Units\":0,\"Group\":\"Panel\"",
        "\"Side\":\"home\",\"Result\":\"not played\",\"Units\":0,",
        "\"Side\":\"home\",\"Result\":\"won\",\"Units\":1,\"Group\":\"Panel\",\"Members\":[{"
        "\"Method\":"
        "\"Strong\",\"Projection\":-5,\"Vote\":\"for\"},{\"Method\":\"Mild\",\"Projection\":-1,"
        "\"Vote\":"
        "\"against\"},{\"Method\":\"Limited\",\"Projection\":-5,\"Vote\":\"filtered\"},{\"Method\":"
        "\"Even\",\"Projection\":-2,\"Vote\":\"none\"}]}"})
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
}

TEST(ExplainedPicks, TotalsNameOverAndUnderAndALossCosts1Point1) {
  DataFolder f;
  store::GameRecord earlier = EngineGame(90, 1, "Hawks", "Owls", 20, 10, 40);
  f.Add(earlier);
  f.Add(EngineGame(90, 2, "Hawks", "Owls", 30, 20, 40));  // 50: over
  // Offence only: 10 x (1 + 1) = 20 points, under a line of 40.
  f.Add(store::kTotalsDb, testing::PowerMethod("Total", 10));
  f.Add(store::kTotalsDb, testing::Group("Unders", 1, 0, {{"POWER", "Total"}}));
  f.Preferences(99);
  f.Handoff("90", "90", "2", "2", testing::Padded("Unders"));
  const RunState st = testing::Run(f, Variant::Totals);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  const std::string json = BatchJson(st);
  EXPECT_NE(json.find("\"Side\":\"under\",\"Result\":\"lost\",\"Units\":-1.1,"), std::string::npos)
      << json;
}

}  // namespace
}  // namespace tallyhawk::handicap
