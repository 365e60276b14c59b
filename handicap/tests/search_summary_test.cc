// What a search tells the user, on results made to order: the ranking by units and
// the held-out estimate of searching and then betting the winner.
#include "handicap/search_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace tallyhawk::handicap {
namespace {

// Three seasons of one week each; each group's wins and losses season by season.
struct Made {
  ProjectionTable table;
  std::vector<GroupResult> results;
};
Made ThreeSeasons(const std::vector<std::vector<std::pair<int, int>>>& records) {
  Made m;
  m.table.weeks = {{86, 1}, {87, 1}, {88, 1}};
  for (const auto& seasons : records) {
    GroupResult& r = m.results.emplace_back();
    r.evaluated = true;
    for (const auto& [w, l] : seasons) {
      r.weekWins.push_back(static_cast<int16_t>(w));
      r.weekLosses.push_back(static_cast<int16_t>(l));
      r.TotalWins += w;
      r.TotalLosses += l;
    }
  }
  return m;
}

TEST(SearchSummary, RanksByUnitsThenWinsThenSearchOrder) {
  const Made m = ThreeSeasons({
      {{5, 5}, {0, 0}, {0, 0}},    // -0.5
      {{11, 10}, {0, 0}, {0, 0}},  // 0 units
      {{0, 0}, {0, 0}, {0, 0}},    // 0 units, fewer wins
      {{3, 0}, {0, 0}, {0, 0}},    // +3
      {{0, 0}, {0, 0}, {0, 0}},    // 0 units, as group 2: after it
  });
  EXPECT_EQ(RankByUnits(m.table, m.results), (std::vector<size_t>{3, 1, 2, 4, 0}));
}

TEST(SearchSummary, HeldOutBetsEachSeasonWithTheWinnerOfTheOthers) {
  // Group 0 wins big in 86 only, group 1 steadily, group 2 big in 87 and 88.
  const Made m = ThreeSeasons({
      {{20, 0}, {0, 5}, {0, 5}},
      {{6, 4}, {6, 4}, {6, 4}},
      {{0, 10}, {9, 1}, {9, 1}},
  });
  const std::vector<HeldOutSeason> held = HeldOut(m.table, m.results);
  ASSERT_EQ(held.size(), 3u);
  // Without 86: group 2 leads (+15.8 against +3.2 and -11); its 86 was 0-10.
  EXPECT_EQ(held[0].season, 86);
  EXPECT_EQ(held[0].group, 2u);
  EXPECT_EQ(held[0].wins, 0);
  EXPECT_EQ(held[0].losses, 10);
  // Without 87 (and without 88): group 0 (+14.5) leads group 1 (+3.2) and group 2 (-3.1).
  EXPECT_EQ(held[1].group, 0u);
  EXPECT_EQ(held[1].wins, 0);
  EXPECT_EQ(held[1].losses, 5);
  EXPECT_EQ(held[2].group, 0u);
}

TEST(SearchSummary, OneSeasonHasNoHeldOutAndStoppedGroupsDoNotCount) {
  Made m = ThreeSeasons({{{1, 0}, {0, 0}, {0, 0}}, {{9, 0}, {0, 0}, {0, 0}}});
  m.results[1].evaluated = false;
  EXPECT_EQ(RankByUnits(m.table, m.results), (std::vector<size_t>{0}));
  EXPECT_EQ(WeeklyUnits(m.results).size(), 1u);
  m.table.weeks = {{86, 1}, {86, 2}, {86, 3}};
  EXPECT_TRUE(HeldOut(m.table, m.results).empty());
}

}  // namespace
}  // namespace tallyhawk::handicap
