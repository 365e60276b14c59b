// Methods and groups: the score method's name, the save rule the editors and the tool
// share, and the refusals of a delete.
#include "domain/methods.h"

#include <gtest/gtest.h>

#include "store/schema.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::domain {
namespace {

using store::RecordStore;

// A data folder whose two method files hold every table, empty.
struct MethodFiles {
  // dir is declared before store, so the folder exists before the store opens on its path. Both
  // method files are then created with all their tables empty.
  MethodFiles() : store(dir.path()) {
    store::CreateDatabaseFile(store, store::kSidesDb);
    store::CreateDatabaseFile(store, store::kTotalsDb);
  }
  template <class Record>
  std::vector<Record> All(std::string_view db, std::string_view table) {
    // Uses file number 7, apart from the 1 and 2 that the code under test uses and that the delete
    // tests check are closed.
    store::TableGuard g(store, 7, db, table, Record::kLayout);
    std::vector<Record> out;
    for (store.MoveFirst(7); !store.AtEnd(7); store.MoveNext(7))
      store.Retrieve(7, out.emplace_back());
    return out;
  }
  void AddGroup(std::string_view db, std::string_view name,
                std::vector<std::pair<std::string, std::string>> members) {
    store::GroupRecord g;
    g.DESCRIPTION = name;
    // Every slot from 1 on is first marked kNotInUse; slot 0 is left as the record has it. The
    // members then fill slots 1, 2 and so on, each a pair of method type and method name.
    for (int slot = 1; slot < store::GroupRecord::kSlots; ++slot) g.METHODUSED[slot] = kNotInUse;
    for (size_t i = 0; i < members.size(); ++i) {
      g.METHODTYPE[i + 1] = members[i].first;
      g.METHODUSED[i + 1] = members[i].second;
    }
    store::TableGuard t(store, 7, db, store::kGroupTable, store::GroupRecord::kLayout);
    store.Insert(7, g);
  }
  // A standing goes into the sides file's table for that week. The game count is fixed at 10, so
  // only the percentage and the reverse flag vary.
  void AddStanding(int week, std::string_view group, int percentage, std::string_view reverse) {
    store::StandingRecord s;
    s.GROUPNAME = group;
    s.WINPERCENTAGE = static_cast<int16_t>(percentage);
    s.NUMBEROFGAMES = 10;
    s.REVERSE = reverse;
    store::TableGuard t(store, 7, store::kSidesDb, store::WeekTableName(week),
                        store::StandingRecord::kLayout);
    store.Insert(7, s);
  }
  // Only the six parameters are set. METHODNAME is left for SaveScoreMethod to build.
  store::ScoreMethodRecord Score(int games, int offVsDeff, int maxDev, int minDev, int maxLine,
                                 int minLine) {
    store::ScoreMethodRecord m;
    m.GAMESTOCONSIDER = static_cast<int16_t>(games);
    m.OFFVSDEFF = static_cast<int16_t>(offVsDeff);
    m.MAXDEVIATIONLINE = static_cast<int16_t>(maxDev);
    m.MINDEVIATIONLINE = static_cast<int16_t>(minDev);
    m.MAXIMUMLINE = static_cast<int16_t>(maxLine);
    m.MINIMUMLINE = static_cast<int16_t>(minLine);
    return m;
  }
  store::PowerMethodRecord Power(std::string_view name, int pointsPerUnit) {
    store::PowerMethodRecord m;
    m.METHODNAME = name;
    m.POINTSPERUNIT = static_cast<int16_t>(pointsPerUnit);
    return m;
  }
  testing::TempFolder dir;
  RecordStore store;
};

// The name reads S<games>-<offVsDeff>D<maxDev> <minDev>L<maxLine> <minLine>. It is stored in 19
// characters: the first case's 18 characters gain one space, and the third case's 21 lose their
// last two, "14".
TEST(ScoreMethodName, IsBuiltFromTheSixParametersAndStoredCutTo19) {
  struct Case {
    int games, offVsDeff, maxDev, minDev, maxLine, minLine;
    const char* built;
    const char* stored;  // METHODNAME, 19 characters
  } cases[] = {
      {99, 50, 99, 0, 99, -99, "S99-50D99 0L99 -99", "S99-50D99 0L99 -99 "},
      {3, 100, 10, 2, 14, -14, "S3-100D10 2L14 -14", "S3-100D10 2L14 -14 "},
      {10, 100, -10, -3, 14, -14, "S10-100D-10 -3L14 -14", "S10-100D-10 -3L14 -"},
  };
  for (const Case& c : cases) {
    // A fresh pair of files for each case, so every save starts on an empty table and inserts.
    MethodFiles f;
    store::ScoreMethodRecord m =
        f.Score(c.games, c.offVsDeff, c.maxDev, c.minDev, c.maxLine, c.minLine);
    EXPECT_EQ(ScoreMethodName(m), c.built);
    // kDefaultName as the opened name marks the method as new.
    EXPECT_EQ(SaveScoreMethod(f.store, 1, store::kSidesDb, m, kDefaultName), SaveResult::kInserted);
    auto stored = f.All<store::ScoreMethodRecord>(store::kSidesDb, store::kScoreDesignTable);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].METHODNAME.str(), c.stored);
    // The line cut from the stored name is still stored in full in MINIMUMLINE.
    EXPECT_EQ(stored[0].MINIMUMLINE, c.minLine);
  }
}

TEST(SaveScoreMethod, NewParametersAddAMethodAndTheOldOneStays) {
  MethodFiles f;
  auto m = f.Score(3, 100, 10, 2, 14, -14);
  ASSERT_EQ(SaveScoreMethod(f.store, 1, store::kSidesDb, m, kDefaultName), SaveResult::kInserted);
  // The name is read from m after the save, so the save writes the built name back into the record
  // passed in.
  const std::string first = m.METHODNAME.str();

  // Opened and saved unchanged: the same record is replaced.
  EXPECT_EQ(SaveScoreMethod(f.store, 1, store::kSidesDb, m, first), SaveResult::kReplaced);
  // One parameter changed: a second method; the first stays as it was.
  m.GAMESTOCONSIDER = 4;
  // The changed parameter builds another name, so saving under the first name inserts a new method
  // instead of replacing it.
  EXPECT_EQ(SaveScoreMethod(f.store, 1, store::kSidesDb, m, first), SaveResult::kInserted);
  // A new method with parameters that are stored already adds nothing.
  auto again = f.Score(3, 100, 10, 2, 14, -14);
  // The name built from these parameters already belongs to a stored method, so nothing is
  // written.
  EXPECT_EQ(SaveScoreMethod(f.store, 1, store::kSidesDb, again, kDefaultName),
            SaveResult::kAlreadyStored);

  auto stored = f.All<store::ScoreMethodRecord>(store::kSidesDb, store::kScoreDesignTable);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].METHODNAME.str(), first);
  EXPECT_EQ(stored[0].GAMESTOCONSIDER, 3);
  EXPECT_EQ(stored[1].METHODNAME.trimmed(), "S4-100D10 2L14 -14");
  // Saving into the sides file leaves the totals file's score table empty.
  EXPECT_TRUE(f.All<store::ScoreMethodRecord>(store::kTotalsDb, store::kScoreDesignTable).empty());
}

// Power method names are typed, not built. Saving under the opened name replaces that record, and
// saving under a new name with an opened name inserts a copy.
TEST(SavePowerMethod, RenamingCopiesAndNamesAreChecked) {
  MethodFiles f;
  ASSERT_EQ(SavePowerMethod(f.store, 1, store::kSidesDb, f.Power("Both", 25), kDefaultName),
            SaveResult::kInserted);
  EXPECT_EQ(SavePowerMethod(f.store, 1, store::kSidesDb, f.Power("Both", 30), "Both"),
            SaveResult::kReplaced);
  EXPECT_EQ(SavePowerMethod(f.store, 1, store::kSidesDb, f.Power("Both copy", 40), "Both"),
            SaveResult::kInserted);
  // Refused, nothing written: the placeholder, no name, a name another method has.
  EXPECT_EQ(SavePowerMethod(f.store, 1, store::kSidesDb, f.Power("Default", 1), kDefaultName),
            SaveResult::kNamePlaceholder);
  // "   " counts as empty, so names are judged after trimming.
  EXPECT_EQ(SavePowerMethod(f.store, 1, store::kSidesDb, f.Power("   ", 1), "Both"),
            SaveResult::kNameEmpty);
  EXPECT_EQ(SavePowerMethod(f.store, 1, store::kSidesDb, f.Power("Both", 1), "Both copy"),
            SaveResult::kNameTaken);
  // A new method may not take a stored name either; it is refused, not replaced.
  EXPECT_EQ(SavePowerMethod(f.store, 1, store::kSidesDb, f.Power("Both", 1), kDefaultName),
            SaveResult::kNameTaken);

  auto stored = f.All<store::PowerMethodRecord>(store::kSidesDb, store::kPowerDesignTable);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].METHODNAME.trimmed(), "Both");
  EXPECT_EQ(stored[0].POINTSPERUNIT, 30);
  EXPECT_EQ(stored[1].METHODNAME.trimmed(), "Both copy");
  EXPECT_EQ(stored[1].POINTSPERUNIT, 40);
  // The refusal text quotes the name it refuses.
  EXPECT_NE(RefusalText(SaveResult::kNameTaken, "power method", "Both").find("\"Both\" already"),
            std::string::npos);
}

TEST(SaveGroup, FixedValuesAndTheNameRules) {
  MethodFiles f;
  store::GroupRecord g;
  g.DESCRIPTION = "Default";
  g.AVGVSCONSNS = 2;
  // A new group saved unchanged is inserted as "Default", with the fixed values.
  EXPECT_EQ(SaveGroup(f.store, 1, store::kSidesDb, g, ""), SaveResult::kInserted);
  // A second new one under "Default" would be a duplicate: refused.
  EXPECT_EQ(SaveGroup(f.store, 1, store::kSidesDb, g, ""), SaveResult::kNameTaken);
  // "Default" opened and saved as "Default": replaced.
  g.DEVIATIONS = 3;
  EXPECT_EQ(SaveGroup(f.store, 1, store::kSidesDb, g, "Default"), SaveResult::kReplaced);
  g.DESCRIPTION = "";
  // The empty description is refused, so the stored record keeps the DEVIATIONS of 3 from the
  // earlier replace.
  EXPECT_EQ(SaveGroup(f.store, 1, store::kSidesDb, g, "Default"), SaveResult::kNameEmpty);

  auto stored = f.All<store::GroupRecord>(store::kSidesDb, store::kGroupTable);
  ASSERT_EQ(stored.size(), 1u);
  // The description is stored padded to the field's width.
  EXPECT_EQ(stored[0].DESCRIPTION.str(), "Default              ");
  EXPECT_EQ(stored[0].DEVIATIONS, 3);
  // The save fills these fixed values; the test never set them.
  EXPECT_EQ(stored[0].BEGINNINGYEAR, 86);
  EXPECT_EQ(stored[0].BEGINNINGWEEK, 1);
  EXPECT_EQ(stored[0].ENDINGWEEK, 22);
}

// A method is kept while a group in the same method file names it. The match is on the name,
// whether the group's type is POWER, blank or SCORE. A group in the totals file does not hold a
// sides method.
TEST(DeleteMethod, AGroupOfTheSameMethodFileKeepsIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sidesMembers, totalsMembers;
    bool deleted;
  } cases[] = {
      {"NoGroupAtAll", {}, {}, true},
      {"ListedWithItsType", {{"POWER", "Alpha"}}, {}, false},
      {"ListedWithABlankType", {{"POWER", "Other"}, {"", "Alpha"}}, {}, false},
      {"ListedAsAScoreMethod", {{"SCORE", "Alpha"}}, {}, false},
      {"ListedOnlyInTheOtherFile", {{"POWER", "Other"}}, {{"POWER", "Alpha"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MethodFiles f;
    ASSERT_EQ(SavePowerMethod(f.store, 1, store::kSidesDb, f.Power("Alpha", 5), kDefaultName),
              SaveResult::kInserted);
    if (!c.sidesMembers.empty()) f.AddGroup(store::kSidesDb, "Holder", c.sidesMembers);
    if (!c.totalsMembers.empty()) f.AddGroup(store::kTotalsDb, "Holder", c.totalsMembers);
    const DeleteOutcome o = DeleteMethod(f.store, store::kSidesDb, kPowerMethod, "Alpha");
    EXPECT_EQ(o.deleted(), c.deleted);
    EXPECT_EQ(f.All<store::PowerMethodRecord>(store::kSidesDb, store::kPowerDesignTable).size(),
              c.deleted ? 0u : 1u);
    if (!c.deleted) {
      EXPECT_EQ(o.result, DeleteOutcome::kInGroup);
      // The group name comes back padded, so it is trimmed before comparing.
      EXPECT_EQ(store::TrimRight(o.group), "Holder");
      EXPECT_NE(RefusalText(o, "Alpha").find("group \"Holder\""), std::string::npos);
    }
    EXPECT_FALSE(f.store.IsOpen(1));
    EXPECT_FALSE(f.store.IsOpen(2));
  }
  MethodFiles f;
  // A method that is not stored gives kNotFound instead of a deletion.
  EXPECT_EQ(DeleteMethod(f.store, store::kSidesDb, kScoreMethod, "Nothing").result,
            DeleteOutcome::kNotFound);
}

// A group is refused when any week table of the sides file has a standing of it above 51 percent,
// and week then names that week. 51 exactly still deletes, reversed picks count, and another
// group's standing does not. "Default" is always refused.
TEST(DeleteGroup, DefaultAndGroupsAbove51PercentStay) {
  struct Case {
    const char* name;
    const char* group;
    // week, the group standing there, percentage, reverse
    std::vector<std::tuple<int, const char*, int, const char*>> standings;
    DeleteOutcome::Result result;
    int week;
  } cases[] = {
      {"NoStandings", "G", {}, DeleteOutcome::kDeleted, 0},
      {"51EverywhereGoes",
       "G",
       {{1, "G", 51, "N"}, {21, "G", 51, "N"}},
       DeleteOutcome::kDeleted,
       0},
      {"52InTheLastWeekStays",
       "G",
       {{1, "G", 51, "N"}, {21, "G", 52, "N"}},
       DeleteOutcome::kStandsAbove,
       21},
      {"ReversedPicksCountToo", "G", {{7, "G", 60, "Y"}}, DeleteOutcome::kStandsAbove, 7},
      {"AnotherGroupsStandingDoesNotCount",
       "G",
       {{3, "Other", 80, "N"}},
       DeleteOutcome::kDeleted,
       0},
      {"DefaultNeverGoes", "Default", {}, DeleteOutcome::kDefaultGroup, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MethodFiles f;
    f.AddGroup(store::kSidesDb, c.group, {});
    // Each tuple becomes one standing in its week's table before the delete runs.
    for (auto [week, group, pct, rev] : c.standings) f.AddStanding(week, group, pct, rev);
    const DeleteOutcome o = DeleteGroup(f.store, store::kSidesDb, c.group);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(o.week, c.week);
    // The group table shows whether the delete really happened, not just what it returned.
    EXPECT_EQ(f.All<store::GroupRecord>(store::kSidesDb, store::kGroupTable).size(),
              o.deleted() ? 0u : 1u);
    if (!o.deleted()) {
      EXPECT_FALSE(RefusalText(o, c.group).empty());
    }
  }
}

}  // namespace
}  // namespace tallyhawk::domain
