// The method and group commands: what they store, and what they refuse.
#include <gtest/gtest.h>

#include "store/record_store.h"
#include "store/tables.h"
#include "tool_fixture.h"

namespace tallyhawk::testing {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// All records of one table of a method file, in insertion order.
template <class Record>
std::vector<Record> ReadAll(const DataFolder& data, std::string_view db, std::string_view table) {
  store::RecordStore store(data.path());
  store.OpenTable(db, table, 1, Record::kLayout);
  std::vector<Record> records;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
    store.Retrieve(1, records.emplace_back());
  }
  return records;
}

TEST(MethodAndGroupCommands, StoreWhatTheEditorsWouldSave) {
  DataFolder data;
  ASSERT_EQ(data.Run({"method", "add", "totals", "score", "Recent", "--games", "5", "--offvsdeff",
                      "60", "--min-line", "30", "--max-deviation", "-4"})
                .exitCode,
            0);
  ASSERT_EQ(data.Run({"method", "add", "totals", "power", "Both", "--points-per-unit", "20",
                      "--neutralize", "1"})
                .exitCode,
            0);
  const ToolRun group = data.Run({"group", "add", "totals", "Pair", "score:Recent", "power:Both",
                                  "--consensus", "--deviations", "1"});
  ASSERT_EQ(group.exitCode, 0) << group.err;
  EXPECT_TRUE(Contains(group.out, "added group 'Pair' with 2 members in nfl.db3"));

  auto scores = ReadAll<store::ScoreMethodRecord>(data, store::kTotalsDb, store::kScoreDesignTable);
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].METHODNAME.trimmed(), "Recent");
  EXPECT_EQ(scores[0].GAMESTOCONSIDER, 5);
  EXPECT_EQ(scores[0].OFFVSDEFF, 60);
  EXPECT_EQ(scores[0].MINIMUMLINE, 30);
  EXPECT_EQ(scores[0].MAXIMUMLINE, 99);
  EXPECT_EQ(scores[0].MAXDEVIATIONLINE, -4);
  EXPECT_EQ(scores[0].MINDEVIATIONLINE, 0);
  auto powers = ReadAll<store::PowerMethodRecord>(data, store::kTotalsDb, store::kPowerDesignTable);
  ASSERT_EQ(powers.size(), 1u);
  EXPECT_EQ(powers[0].POINTSPERUNIT, 20);
  EXPECT_EQ(powers[0].NEUTRALIZEPOWER, 1);
  EXPECT_EQ(powers[0].OFFVSDEFF, 1);

  auto groups = ReadAll<store::GroupRecord>(data, store::kTotalsDb, store::kGroupTable);
  ASSERT_EQ(groups.size(), 1u);
  const store::GroupRecord& g = groups[0];
  EXPECT_EQ(g.DESCRIPTION.str(), "Pair                 ");
  EXPECT_EQ(g.AVGVSCONSNS, 2);
  EXPECT_EQ(g.DEVIATIONS, 1);
  EXPECT_EQ(g.BEGINNINGWEEK, 1);
  EXPECT_EQ(g.ENDINGWEEK, 22);
  EXPECT_EQ(g.METHODTYPE[1].trimmed(), "SCORE");
  EXPECT_EQ(g.METHODUSED[1].trimmed(), "Recent");
  EXPECT_EQ(g.METHODTYPE[2].trimmed(), "POWER");
  EXPECT_EQ(g.METHODUSED[2].trimmed(), "Both");
  for (int slot = 3; slot <= 10; ++slot) EXPECT_EQ(g.METHODUSED[slot].trimmed(), "NOT IN USE");

  // The sides method file is untouched.
  EXPECT_TRUE(ReadAll<store::GroupRecord>(data, store::kSidesDb, store::kGroupTable).empty());
}

TEST(MethodAndGroupCommands, ASecondAddOfTheSameNameReplaces) {
  DataFolder data;
  ASSERT_EQ(data.Run({"method", "add", "sides", "power", "P", "--points-per-unit", "5"}).exitCode,
            0);
  const ToolRun again =
      data.Run({"method", "add", "sides", "power", "P", "--points-per-unit", "7"});
  EXPECT_TRUE(Contains(again.out, "replaced"));
  auto powers = ReadAll<store::PowerMethodRecord>(data, store::kSidesDb, store::kPowerDesignTable);
  ASSERT_EQ(powers.size(), 1u);
  EXPECT_EQ(powers[0].POINTSPERUNIT, 7);
  ASSERT_EQ(data.Run({"group", "add", "sides", "G", "power:P"}).exitCode, 0);
  ASSERT_EQ(data.Run({"group", "add", "sides", "G", "power:P", "power:P"}).exitCode, 0);
  auto groups = ReadAll<store::GroupRecord>(data, store::kSidesDb, store::kGroupTable);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].METHODUSED[2].trimmed(), "P");
  EXPECT_EQ(data.Run({"group", "list", "sides"}).out, "G:  POWER P  POWER P\n");
}

TEST(MethodAndGroupCommands, Refusals) {
  DataFolder data;
  ASSERT_EQ(data.Run({"method", "add", "sides", "power", "P"}).exitCode, 0);
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"method", "add", "both", "power", "X"}, 2, "'sides' or 'totals'"},
      {{"method", "add", "sides", "rating", "X"}, 2, "'score' or 'power'"},
      {{"method", "add", "sides", "score", "A name of twenty chars"}, 2, "longer than 19"},
      {{"method", "add", "sides", "score", "X", "--games", "many"}, 2, "whole number"},
      {{"method", "add", "sides", "power", "X", "--games", "3"}, 2, "belongs to score methods"},
      {{"method", "remove", "sides"}, 2, "'add' or 'list'"},
      {{"group", "add", "sides", "G"}, 2, "missing"},
      {{"group", "add", "sides", "Default", "power:P"}, 2, "placeholder"},
      {{"group", "add", "sides", "G", "P"}, 2, "score:NAME or power:NAME"},
      {{"group", "add", "sides", "G", "power:P", "--average", "--consensus"}, 2, "exclude"},
      {{"group", "add", "sides", "G", "power:P", "power:P", "power:P", "power:P", "power:P",
        "power:P", "power:P", "power:P", "power:P", "power:P", "power:P"},
       2,
       "unexpected argument"},
      {{"group", "add", "sides", "G", "score:P"}, 1, "no SCORE method 'P' in nfl.db2"},
      {{"group", "add", "totals", "G", "power:P"}, 1, "no POWER method 'P' in nfl.db3"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const ToolRun run = data.Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(Contains(run.err, c.says)) << run.err;
  }
  EXPECT_TRUE(ReadAll<store::GroupRecord>(data, store::kSidesDb, store::kGroupTable).empty());
  EXPECT_TRUE(ReadAll<store::GroupRecord>(data, store::kTotalsDb, store::kGroupTable).empty());

  TempDir notAFolder;
  const ToolRun run = RunTallyhawk(notAFolder.path(), {"method", "add", "sides", "power", "X"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Contains(run.err, "tallyhawk init")) << run.err;
}

}  // namespace
}  // namespace tallyhawk::testing
