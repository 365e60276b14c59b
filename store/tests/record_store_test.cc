// The record store's cursor contract on small tables, one behaviour per test.
#include "store/record_store.h"

#include <gtest/gtest.h>

#include "store/tables.h"
#include "test_folder.h"

namespace tallyhawk::store {
namespace {

using testing::TestFolder;

// Sets only year, week, the two teams and the home score, narrowing each number to int16_t; every
// other field keeps the GameRecord default.
GameRecord Game(int year, int week, std::string_view home, std::string_view visitor, int hscore = 0) {
  GameRecord g;
  g.YEAR = static_cast<int16_t>(year);
  g.WEEK = static_cast<int16_t>(week);
  g.HOME = home;
  g.VISITOR = visitor;
  g.HSCORE = static_cast<int16_t>(hscore);
  return g;
}

class GamesTest : public ::testing::Test {
 protected:
  // Opens Complete under handle 1 and creates each index the schema lists for it. Only indexes of
  // two or three fields are created, and any other size is skipped.
  void SetUp() override {
    store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
    for (const TableDef& t : Schema())
      if (t.table == kCompleteTable)
        for (const IndexDef& i : t.indexes) {
          if (i.fields.size() == 3) store.CreateIndex(1, i.name, false, {i.fields[0], i.fields[1], i.fields[2]});
          if (i.fields.size() == 2) store.CreateIndex(1, i.name, false, {i.fields[0], i.fields[1]});
        }
  }
  GameRecord Current(int n = 1) {
    GameRecord g;
    store.Retrieve(n, g);
    return g;
  }
  TestFolder folder;
  RecordStore store{folder.path()};
};

TEST_F(GamesTest, WalksOneWeekByDateAndVisitor) {
  store.Insert(1, Game(91, 2, "Dallas", "Giants"));
  store.Insert(1, Game(91, 1, "Bears", "Packers"));
  store.Insert(1, Game(91, 1, "Lions", "Bills"));
  store.Insert(1, Game(90, 21, "Rams", "Jets"));
  store.SetIndex(1, "RecordByDateandVisitor");
  // SeekAtLeast stops at the first key not below {91, 1, "A"}. It visits the two week-1 games of
  // season 91 in visitor order (Bills, then Packers), then week 2, and the season-90 game is never
  // reached.
  store.SeekAtLeast(1, {91, 1, "A"});
  EXPECT_EQ(Current().VISITOR.trimmed(), "Bills");
  store.MoveNext(1);
  EXPECT_EQ(Current().VISITOR.trimmed(), "Packers");
  store.MoveNext(1);
  EXPECT_EQ(Current().WEEK, 2);
  store.MoveNext(1);
  // Once MoveNext passes the last record, AtEnd reports -1 and AtBeginning reports 0.
  EXPECT_EQ(store.AtEnd(1), -1);
  EXPECT_EQ(store.AtBeginning(1), 0);
}

TEST_F(GamesTest, SurvivesReopening) {
  store.Insert(1, Game(91, 2, "Dallas", "Giants", 24));
  store.CloseAll();
  RecordStore again(folder.path());
  // File, table and index names in another case, and a new handle number, still reach the data the
  // first store wrote.
  again.OpenTable("NFL.DB1", "complete", 2, GameRecord::kLayout);
  again.SetIndex(2, "recordbyweek");
  again.SeekEqual(2, {91, 2});
  GameRecord g;
  again.Retrieve(2, g);
  EXPECT_EQ(g.HOME, FixedText<17>("Dallas"));
  EXPECT_EQ(g.HSCORE, 24);
}

}  // namespace
}  // namespace tallyhawk::store
