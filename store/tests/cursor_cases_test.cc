// The cursor contract as a table of named cases over one small games table, and the
// errors a broken precondition raises.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "store/record_store.h"
#include "store/tables.h"
#include "test_support/games.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::store {
namespace {

using tallyhawk::testing::Game;
using tallyhawk::testing::TempFolder;

// Opens the games table on file number 1 with the five indexes of the schema.
void OpenGames(RecordStore& store, int n = 1) {
  // Creates each of Complete's five schema indexes, named and keyed as Schema() gives them.
  store.OpenTable(kGamesDb, kCompleteTable, n, GameRecord::kLayout);
  for (const TableDef& t : Schema())
    if (t.table == kCompleteTable)
      for (const IndexDef& i : t.indexes) store.CreateIndex(n, i.name, i.unique, i.fields);
}

// "Visitor@Home 91/2", "end", "beginning" or "empty" (both flags).
std::string Where(RecordStore& store, int n = 1) {
  // When both flags are true the table is reported as "empty". Otherwise the current record is
  // read and formatted: visitor Packers, home Bears, season 91, week 1 gives "Packers@Bears 91/1".
  bool end = store.AtEnd(n), beginning = store.AtBeginning(n);
  if (end && beginning) return "empty";
  if (end) return "end";
  if (beginning) return "beginning";
  GameRecord g;
  store.Retrieve(n, g);
  return std::string(g.VISITOR.trimmed()) + "@" + std::string(g.HOME.trimmed()) + " " +
         std::to_string(g.YEAR) + "/" + std::to_string(g.WEEK);
}

// name serves as the failure message and, through CaseName, as the gtest case name.
struct Case {
  const char* name;
  std::function<void(RecordStore&)> steps;
  const char* expected;
};
// Shown by name in test listings and failures (not as raw bytes).
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CursorCases : public ::testing::TestWithParam<Case> {};

// Each case runs in a fresh folder holding the seven games below, with insertion order current,
// then runs its steps and checks where the cursor ends up.
TEST_P(CursorCases, LandsWhereExpected) {
  TempFolder folder;
  RecordStore store(folder.path());
  OpenGames(store);
  // Insertion order matters: ties keep it.
  for (const GameRecord& g :
       {Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"}),
        Game({.season = 91, .week = 1, .home = "Lions", .visitor = "Bills"}),
        Game({.season = 91, .week = 2, .home = "Dallas", .visitor = "Giants"}),
        Game({.season = 91, .week = 3, .home = "Bears", .visitor = "Lions"}),
        Game({.season = 90, .week = 21, .home = "Rams", .visitor = "Jets"}),
        Game({.season = 91, .week = 2, .home = "Packers", .visitor = "Bills"}),
        Game({.season = 91, .week = 1, .home = "Giants", .visitor = "Bills"})})
    store.Insert(1, g);
  // An empty index name selects insertion order, so the current record starts as Packers@Bears,
  // the first game inserted.
  store.SetIndex(1, "");
  GetParam().steps(store);
  EXPECT_EQ(Where(store), GetParam().expected) << GetParam().name;
}

// Under RecordByWeek the order is Jets@Rams 90/21; Packers@Bears, Bills@Lions and Bills@Giants
// 91/1; Giants@Dallas and Bills@Packers 91/2; then Lions@Bears 91/3. Equal keys follow insertion
// order, and the expected results below trace from this.
const Case kCases[] = {
    {"SetIndex with an empty name is insertion order", [](RecordStore&) {}, "Packers@Bears 91/1"},
    {"SetIndex makes the first record in the new order current",
     [](RecordStore& s) { s.SetIndex(1, kRecordByWeek); }, "Jets@Rams 90/21"},
    {"index names ignore case", [](RecordStore& s) { s.SetIndex(1, "recordbydateandvisitor"); },
     "Jets@Rams 90/21"},
    {"equal keys keep insertion order",
     [](RecordStore& s) {
       // Two 91/1 games have visitor Bills: Bills@Lions, inserted second, and Bills@Giants,
       // inserted last. The seek lands on the first of them and MoveNext on the second.
       s.SetIndex(1, kRecordByDateAndVisitor);
       s.SeekEqual(1, {91, 1, "Bills"});
       s.MoveNext(1);
     },
     "Bills@Giants 91/1"},
    {"SeekEqual without a match is AtEnd",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByDateAndVisitor);
       s.SeekEqual(1, {91, 1, "Colts"});
     },
     "end"},
    {"text keys ignore trailing blanks",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByVisitorAndDate);
       // "Bills" followed by blanks equals "Bills". With all three fields given, only Bills 91/2,
       // the game at Packers, matches.
       s.SeekEqual(1, {"Bills      ", 91, 2});
     },
     "Bills@Packers 91/2"},
    {"a text key is not a prefix",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByVisitorAndDate);
       // "Bil" matches no visitor, because the match is not a prefix match.
       s.SeekEqual(1, {"Bil"});
     },
     "end"},
    {"SeekAtLeast on a week without games lands on a later week",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByDateAndVisitor);
       // 90/22 falls after the only 1990 game and before every 91/1 key. The first 91/1 key by
       // visitor is Bills@Lions.
       s.SeekAtLeast(1, {90, 22, "A"});
     },
     "Bills@Lions 91/1"},
    {"SeekAtLeast past every key is AtEnd",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByDateAndVisitor);
       s.SeekAtLeast(1, {92, 1, "A"});
     },
     "end"},
    {"SeekAtLeast with two values on a three-field index compares those two",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByDateAndVisitor);
       // Among the two 91/2 games, visitor "Bills" sorts before "Giants", so Bills@Packers comes
       // first.
       s.SeekAtLeast(1, {91, 2});
     },
     "Bills@Packers 91/2"},
    {"SeekAtLeast with one value, then a step",
     [](RecordStore& s) {
       // By visitor the order is three Bills games, Giants, Jets, Lions, Packers. "C" lands on
       // Giants@Dallas, and MoveNext reaches Jets@Rams.
       s.SetIndex(1, kRecordByVisitorAndDate);
       s.SeekAtLeast(1, {"C"});
       s.MoveNext(1);
     },
     "Jets@Rams 90/21"},
    {"SeekAtLeast takes a real for an integer field",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       // 90.5 is above the YEAR 90 and below 91, so the seek lands on the first 91 game,
       // Packers@Bears.
       s.SeekAtLeast(1, {90.5});
     },
     "Packers@Bears 91/1"},
    {"SeekAfter skips every record equal in the given fields",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       s.SeekAfter(1, {91, 1});
     },
     "Giants@Dallas 91/2"},
    {"SeekAfter a text key",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByVisitorAndDate);
       // All three Bills games are skipped, leaving Giants@Dallas.
       s.SeekAfter(1, {"Bills"});
     },
     "Giants@Dallas 91/2"},
    {"a team's first game, then MovePrevious, is another team's game",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByVisitorAndDate);
       // This lands on Giants@Dallas 91/2; the record before it by visitor is the last Bills game.
       s.SeekAtLeast(1, {"Giants", 91, 2});
       s.MovePrevious(1);
     },
     "Bills@Packers 91/2"},
    {"MovePrevious from the first record is AtBeginning",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByVisitorAndDate);
       // SetIndex made the first record current, so one step back leaves the records entirely.
       s.MovePrevious(1);
     },
     "beginning"},
    {"MovePrevious at the beginning stays there",
     [](RecordStore& s) {
       // This runs in insertion order; the second MovePrevious must not wrap or throw.
       s.MovePrevious(1);
       s.MovePrevious(1);
     },
     "beginning"},
    {"MoveNext from AtBeginning reaches the first record",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       s.MovePrevious(1);
       s.MoveNext(1);
     },
     "Jets@Rams 90/21"},
    {"MovePrevious from AtEnd reaches the last record",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       // 95 is past every YEAR, so the cursor is AtEnd before MovePrevious.
       s.SeekAtLeast(1, {95});
       s.MovePrevious(1);
     },
     "Lions@Bears 91/3"},
    {"MoveNext at the end stays there",
     [](RecordStore& s) {
       // MoveLast runs in insertion order, and the two MoveNext calls check that AtEnd is sticky.
       s.MoveLast(1);
       s.MoveNext(1);
       s.MoveNext(1);
     },
     "end"},
    {"MoveLast",
     [](RecordStore& s) {
       // By home team, Rams sorts last, after Bears, Dallas, Giants, Lions and Packers.
       s.SetIndex(1, kRecordByHomeAndDate);
       s.MoveLast(1);
     },
     "Jets@Rams 90/21"},
    {"MoveFirst after a seek",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByDateAndHome);
       // The seek lands on 91/3, and MoveFirst returns to the 90/21 game.
       s.SeekAtLeast(1, {91, 3});
       s.MoveFirst(1);
     },
     "Jets@Rams 90/21"},
    {"after Insert the inserted record is current, after its equals",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       // The new 91/2 game sorts after the two 91/2 games already there, so the record before it
       // is Bills@Packers.
       s.Insert(1, Game({.season = 91, .week = 2, .home = "Colts", .visitor = "Jets"}));
       s.MovePrevious(1);
     },
     "Bills@Packers 91/2"},
    {"after Insert at the end of the order, MoveNext is AtEnd",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       s.Insert(1, Game({.season = 92, .week = 1, .home = "Colts", .visitor = "Jets"}));
       s.MoveNext(1);
     },
     "end"},
    {"after Delete the next record in the current index is current",
     [](RecordStore& s) {
       // SeekEqual lands on Giants@Dallas, the first 91/2 game; deleting it makes Bills@Packers
       // current.
       s.SetIndex(1, kRecordByWeek);
       s.SeekEqual(1, {91, 2});
       s.Delete(1);
     },
     "Bills@Packers 91/2"},
    {"after Delete of the last record the cursor is AtEnd",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       // The last record is Lions@Bears; after deleting it nothing follows.
       s.MoveLast(1);
       s.Delete(1);
     },
     "end"},
    {"Delete keeps the other records in order",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       s.MoveLast(1);
       s.Delete(1);
       // Delete left the cursor AtEnd, so MovePrevious reaches the new last record.
       s.MovePrevious(1);
     },
     "Bills@Packers 91/2"},
    {"Update of a key field moves the record and it stays current",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       GameRecord g;
       s.Retrieve(1, g);  // Jets@Rams 90/21
       // Moving this game to 91/3 puts it after Lions@Bears, because it was inserted later and
       // ties keep insertion order. MovePrevious therefore reaches Lions@Bears.
       g.YEAR = 91;
       g.WEEK = 3;
       s.Update(1, g);
       s.MovePrevious(1);
     },
     "Lions@Bears 91/3"},
    {"Update moves the record in every index",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       GameRecord g;
       s.Retrieve(1, g);
       g.VISITOR = "Aardvarks";
       g.YEAR = 92;
       s.Update(1, g);
       // Switching the index makes the first record current, and "Aardvarks" now sorts before
       // every other visitor.
       s.SetIndex(1, kRecordByVisitorAndDate);
     },
     "Aardvarks@Rams 92/21"},
    {"Update without a key change keeps the place",
     [](RecordStore& s) {
       s.SetIndex(1, kRecordByWeek);
       s.SeekEqual(1, {91, 2});
       GameRecord g;
       s.Retrieve(1, g);
       // HSCORE is not a RecordByWeek key, so the record stays first of 91/2 and MoveNext still
       // reaches Bills@Packers.
       g.HSCORE = 31;
       s.Update(1, g);
       s.MoveNext(1);
     },
     "Bills@Packers 91/2"},
};

// gtest parameter names may hold only letters, digits and underscores. Non-alphanumerics are
// dropped and the character after each one is upper-cased, so "MoveLast" stays "MoveLast" and
// "index names ignore case" becomes "IndexNamesIgnoreCase".
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  bool upper = true;
  for (const char* p = info.param.name; *p; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Games, CursorCases, ::testing::ValuesIn(kCases), CaseName);

// On an empty table every positioning leaves both AtEnd and AtBeginning true.
TEST(EmptyTable, EveryPositioningLeavesBothFlags) {
  TempFolder folder;
  RecordStore store(folder.path());
  OpenGames(store);
  // The steps run in order on the same store, and after each one the table must still read as
  // empty.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"OpenTable", [] {}},
      {"SetIndex", [&] { store.SetIndex(1, kRecordByWeek); }},
      {"SeekEqual",
       [&] {
         store.SeekEqual(1, {91, 1});
       }},
      {"SeekAtLeast",
       [&] {
         store.SeekAtLeast(1, {91, 1});
       }},
      {"SeekAfter", [&] { store.SeekAfter(1, {91}); }},
      {"MoveFirst", [&] { store.MoveFirst(1); }},
      {"MoveLast", [&] { store.MoveLast(1); }},
      {"MoveNext", [&] { store.MoveNext(1); }},
      {"MovePrevious", [&] { store.MovePrevious(1); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    EXPECT_EQ(Where(store), "empty") << name;
  }
  // Deleting the only record empties the table again.
  store.Insert(1, Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"}));
  // Deleting the only record must leave the cursor with both flags true, not just AtEnd.
  store.Delete(1);
  EXPECT_EQ(Where(store), "empty");
}

// Each broken precondition throws a StoreError naming the file, table and operation.
TEST(CursorErrors, NameFileTableAndOperation) {
  TempFolder folder;
  RecordStore store(folder.path());
  OpenGames(store);
  store.Insert(1, Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"}));
  // From here the cursor has no current record until a case moves it, which the Retrieve, Update
  // and Delete cases rely on.
  store.MoveNext(1);  // AtEnd: no current record
  GameRecord g;
  TeamRecord team;
  struct ErrorCase {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> mentions;
  };
  // Each call must throw a StoreError whose message contains every listed word. The calls share
  // one store, so state carries over: "Retrieve into another layout" moves to the first record,
  // and the seek case leaves insertion order current until the next case sets RecordByWeek.
  const ErrorCase cases[] = {
      {"OpenTable on an open number",
       [&] { store.OpenTable(kSidesDb, kInitialratingTable, 1, TeamRecord::kLayout); },
       {"nfl.db2", "Initialrating", "OpenTable", "file number 1", "Complete"}},
      {"OpenTable of an open table with another layout",
       [&] { store.OpenTable(kGamesDb, kCompleteTable, 2, TeamRecord::kLayout); },
       {"nfl.db1", "Complete", "OpenTable", "Complete record", "Initialrating record"}},
      {"OpenTable number 0",
       [&] { store.OpenTable(kGamesDb, kCompleteTable, 0, GameRecord::kLayout); },
       {"nfl.db1", "Complete", "OpenTable", "outside 1 to 7"}},
      {"OpenTable number 8",
       [&] { store.OpenTable(kGamesDb, kCompleteTable, 8, GameRecord::kLayout); },
       {"nfl.db1", "Complete", "OpenTable", "outside 1 to 7"}},
      {"SetIndex of a missing index",
       [&] { store.SetIndex(1, "RecordByCoach"); },
       {"nfl.db1", "Complete", "SetIndex", "RecordByCoach", "RecordByWeek"}},
      {"Retrieve at the end",
       [&] { store.Retrieve(1, g); },
       {"nfl.db1", "Complete", "Retrieve", "no current record"}},
      {"Update at the end",
       [&] { store.Update(1, g); },
       {"nfl.db1", "Complete", "Update", "no current record"}},
      {"Delete at the end",
       [&] { store.Delete(1); },
       {"nfl.db1", "Complete", "Delete", "no current record"}},
      {"Retrieve into another layout",
       [&] {
         store.MoveFirst(1);
         store.Retrieve(1, team);
       },
       {"nfl.db1", "Complete", "Retrieve", "Initialrating record"}},
      {"a seek without an index",
       [&] {
         store.SetIndex(1, "");
         store.SeekEqual(1, {91});
       },
       {"nfl.db1", "Complete", "SeekEqual", "SetIndex"}},
      {"a text for a number field",
       [&] {
         store.SetIndex(1, kRecordByWeek);
         store.SeekAtLeast(1, {"91"});
       },
       {"SeekAtLeast", "YEAR"}},
      {"more values than key fields",
       [&] {
         store.SetIndex(1, kRecordByWeek);
         store.SeekAfter(1, {91, 1, 1});
       },
       {"SeekAfter", "RecordByWeek", "1 to 2"}},
      {"MoveNext on a free number", [&] { store.MoveNext(3); }, {"MoveNext", "file number 3"}},
      {"Retrieve on number 9", [&] { store.Retrieve(9, g); }, {"Retrieve", "file number 9"}},
      {"CreateIndex on a missing field",
       [&] { store.CreateIndex(1, "ByCoach", false, {"COACH"}); },
       {"nfl.db1", "Complete", "CreateIndex", "COACH"}},
      {"CreateIndex of an existing name on other fields",
       [&] { store.CreateIndex(1, "recordbyweek", false, {"HOME"}); },
       {"CreateIndex", "RecordByWeek", "other fields"}},
      {"DeleteTable of an open table",
       [&] { store.DeleteTable(kGamesDb, "COMPLETE"); },
       {"nfl.db1", "Complete", "DeleteTable", "file number 1"}},
  };
  // A call that returns normally is recorded as a failure. An exception other than StoreError
  // escapes the loop and fails the test.
  for (const ErrorCase& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const StoreError& e) {
      for (const std::string& word : c.mentions)
        EXPECT_NE(std::string(e.what()).find(word), std::string::npos)
            << c.name << ": " << e.what();
    }
  }
  // None of them broke the table.
  store.SetIndex(1, "");
  // The record is still there and reachable in insertion order, so no failed call altered the data
  // or left the cursor unusable.
  EXPECT_EQ(Where(store), "Packers@Bears 91/1");
  EXPECT_EQ(store.RecordCount(1), 1u);
}

// Two file numbers on the same table see each other's changes.
TEST(SharedTable, TwoFileNumbersSeeEachOthersChanges) {
  TempFolder folder;
  RecordStore store(folder.path());
  OpenGames(store, 1);
  OpenGames(store, 2);
  store.SetIndex(1, kRecordByWeek);
  store.SetIndex(2, kRecordByVisitorAndDate);
  store.Insert(1, Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"}));
  store.Insert(1, Game({.season = 91, .week = 2, .home = "Lions", .visitor = "Bills"}));
  store.Insert(1, Game({.season = 91, .week = 3, .home = "Rams", .visitor = "Colts"}));
  // Number 2 counts the three records inserted through number 1.
  EXPECT_EQ(store.RecordCount(2), 3u);
  store.SeekEqual(2, {"Colts"});
  EXPECT_EQ(Where(store, 2), "Colts@Rams 91/3");

  // Number 1 deletes the record number 2 stands on: number 2 moves to the next.
  store.SeekEqual(1, {91, 3});
  // Number 1 deletes Colts@Rams, the record number 2 stands on.
  store.Delete(1);
  EXPECT_EQ(Where(store, 2), "Packers@Bears 91/1");

  // Number 1 updates it: number 2 follows the record to its new place.
  store.SeekEqual(1, {91, 1});
  GameRecord g;
  store.Retrieve(1, g);
  g.VISITOR = "Aardvarks";
  // Only VISITOR changes. Number 2 uses the visitor index, where "Aardvarks" moves the record to
  // the front.
  store.Update(1, g);
  EXPECT_EQ(Where(store, 2), "Aardvarks@Bears 91/1");
  // After Aardvarks the next visitor is Bills, the game at Lions.
  store.MoveNext(2);
  EXPECT_EQ(Where(store, 2), "Bills@Lions 91/2");

  // Closing one number leaves the other working.
  store.CloseTable(1);
  store.CloseTable(1);  // closing a free number does nothing
  EXPECT_FALSE(store.IsOpen(1));
  // Number 2 still works after number 1 is closed, and its first record by visitor is the updated
  // game.
  store.MoveFirst(2);
  EXPECT_EQ(Where(store, 2), "Aardvarks@Bears 91/1");
}

}  // namespace
}  // namespace tallyhawk::store
