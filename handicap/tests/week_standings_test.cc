// The week standings update on real tables: update, delete, insert, and the sixth
// record pushing the weakest out.
#include "week_standings.h"

#include <gtest/gtest.h>

#include "data_folder.h"
#include "run_context.h"

namespace tallyhawk::handicap {
namespace {

using testing::DataFolder;
using testing::Padded;

// Runs WeekTableUpdate for `group` with the given wins and losses in week 1 (every
// other week 0-0).
void UpdateWeek1(DataFolder& f, const std::string& group, double wins, double losses) {
  f.Close();
  store::RecordStore db(f.path());
  RunState state;
  state.handoff[store::HandoffItem::SelectionMode] = group;
  state.WeekResults[1].WINS = wins;
  state.WeekResults[1].LOSSES = losses;
  RunContext run(db, state, PolicyFor(Variant::Sides));
  WeekTableUpdate(run);
}

struct Row {
  std::string group;
  int winPercentage, games;
  std::string reverse;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.group << " " << r.winPercentage << " " << r.games << " " << r.reverse
            << "}";
}

std::vector<Row> Week(DataFolder& f, int week = 1) {
  std::vector<Row> rows;
  for (const auto& r : f.Standings(store::kSidesDb, week))
    rows.push_back({std::string(r.GROUPNAME.trimmed()), r.WINPERCENTAGE, r.NUMBEROFGAMES,
                    std::string(r.REVERSE.view())});
  return rows;
}

TEST(WeekTableUpdate, KeepsUpdatesAndDeletesTheGroupsRecord) {
  DataFolder f;
  f.AddStanding(store::kSidesDb, 1, Padded("Other"), 60, 10, 'N');
  f.AddStanding(store::kSidesDb, 2, Padded("Alpha"), 90, 10, 'N');
  UpdateWeek1(f, Padded("Alpha"), 20, 10);
  EXPECT_EQ(Week(f), (std::vector<Row>{{"Other", 60, 10, "N"}, {"Alpha", 67, 30, "N"}}));
  EXPECT_TRUE(Week(f, 2).empty());  // 0-0 in week 2 deletes Alpha there

  UpdateWeek1(f, Padded("Alpha"), 5, 15);
  EXPECT_EQ(Week(f), (std::vector<Row>{{"Other", 60, 10, "N"}, {"Alpha", 75, 20, "Y"}}));

  UpdateWeek1(f, Padded("Alpha"), 7, 3);  // not significant: deleted
  EXPECT_EQ(Week(f), (std::vector<Row>{{"Other", 60, 10, "N"}}));

  UpdateWeek1(f, Padded("Alpha"), 8, 2);
  EXPECT_EQ(Week(f), (std::vector<Row>{{"Other", 60, 10, "N"}, {"Alpha", 80, 10, "N"}}));

  // A name that differs in its trailing blanks is another group.
  UpdateWeek1(f, "Alpha", 8, 2);
  EXPECT_EQ(Week(f).size(), 3u);
}

TEST(WeekTableUpdate, ASixthRecordPushesTheWeakestOut) {
  DataFolder f;
  for (int k = 1; k <= 5; ++k)
    f.AddStanding(store::kSidesDb, 1, Padded("G" + std::to_string(k)), 70 + k, 20, 'N');
  UpdateWeek1(f, Padded("Strong"), 9, 1);  // 90%: the weakest (G1, 71%) goes
  auto rows = Week(f);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.front().group, "G2");
  EXPECT_EQ(rows.back(), (Row{"Strong", 90, 10, "N"}));

  UpdateWeek1(f, Padded("Middling"), 17, 3);  // 85%: now G2 (72%) is the weakest
  rows = Week(f);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.front().group, "G3");

  // A new record weaker than all five is itself the one pushed out.
  const auto before = Week(f);
  UpdateWeek1(f, Padded("Newcomer"), 65, 35);  // 65%, significant
  EXPECT_EQ(Week(f), before);
}

}  // namespace
}  // namespace tallyhawk::handicap
