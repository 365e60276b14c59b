// Methods and groups in hcmain: the new-method dialog and the two method editors, the
// method picker, the group editor and the group picker, as a user types them.
#include "domain/methods.h"

#include <gtest/gtest.h>

#include "dispatch.h"
#include "group_picker.h"
#include "main/tests/harness.h"
#include "store/schema.h"
#include "store/table_guard.h"
#include "store/tables.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using testing::ScriptedSession;

constexpr int kReadFile = 7;  // a file number the operations never use

// A session whose two method files hold every table.
struct Methods : ScriptedSession {
  // Each test starts with both method files created with every table, so reads and inserts need no
  // further setup.
  Methods() {
    store::CreateDatabaseFile(*store, store::kSidesDb);
    store::CreateDatabaseFile(*store, store::kTotalsDb);
  }
  // Reads every record of a table in stored order, moving from first to end on file 7 and
  // retrieving each into a new element appended to the result.
  template <class Record>
  std::vector<Record> All(std::string_view db, std::string_view table) {
    store::TableGuard g(*store, kReadFile, db, table, Record::kLayout);
    std::vector<Record> out;
    for (store->MoveFirst(kReadFile); !store->AtEnd(kReadFile); store->MoveNext(kReadFile))
      store->Retrieve(kReadFile, out.emplace_back());
    return out;
  }
  std::vector<store::ScoreMethodRecord> Scores(std::string_view db = store::kSidesDb) {
    return All<store::ScoreMethodRecord>(db, store::kScoreDesignTable);
  }
  std::vector<store::PowerMethodRecord> Powers(std::string_view db = store::kSidesDb) {
    return All<store::PowerMethodRecord>(db, store::kPowerDesignTable);
  }
  std::vector<store::GroupRecord> Groups(std::string_view db = store::kSidesDb) {
    return All<store::GroupRecord>(db, store::kGroupTable);
  }
  template <class Record>
  void Insert(std::string_view db, std::string_view table, const Record& r) {
    store::TableGuard g(*store, kReadFile, db, table, Record::kLayout);
    store->Insert(kReadFile, r);
  }
  // The fixed values, 3 games, deviations 10 and 2 and limits 14 and -14, match the names the
  // tests pass, such as S3-100D10 2L14 -14 with offVsDeff 100.
  void AddScore(std::string_view name, int offVsDeff) {
    store::ScoreMethodRecord m;
    m.METHODNAME = name;
    m.OFFVSDEFF = static_cast<int16_t>(offVsDeff);
    m.GAMESTOCONSIDER = 3;
    m.MAXDEVIATIONLINE = 10;
    m.MINDEVIATIONLINE = 2;
    m.MAXIMUMLINE = 14;
    m.MINIMUMLINE = -14;
    Insert(store::kSidesDb, store::kScoreDesignTable, m);
  }
  void AddPower(std::string_view name, std::string_view db = store::kSidesDb) {
    store::PowerMethodRecord m;
    m.METHODNAME = name;
    m.POINTSPERUNIT = 10;
    Insert(db, store::kPowerDesignTable, m);
  }
  // `slots`: (METHODTYPE, METHODUSED) of slots 1, 2, ...; the rest "NOT IN USE".
  void AddGroup(std::string_view name, std::vector<std::pair<std::string, std::string>> slots,
                std::string_view db = store::kSidesDb, int16_t rule = 2) {
    store::GroupRecord g;
    g.DESCRIPTION = name;
    g.AVGVSCONSNS = rule;
    g.DEVIATIONS = 1;
    for (int i = 1; i <= 10; ++i) g.METHODUSED[i] = domain::kNotInUse;
    for (size_t i = 0; i < slots.size(); ++i) {
      g.METHODTYPE[i + 1] = slots[i].first;
      g.METHODUSED[i + 1] = slots[i].second;
    }
    Insert(db, store::kGroupTable, g);
  }
  // Runs `choice` and checks it used every key and left no window open.
  void Run(int choice) {
    EXPECT_EQ(Dispatch(*session, choice), After::MenuRedraw);
    EXPECT_EQ(backend.Pending(), 0u) << "every key was used";
    EXPECT_EQ(toolkit->OpenWindowCount(), 0);
  }
  // Checks at the next key that the screen shows each of `texts`.
  void ExpectShown(std::vector<std::string> texts) {
    // texts is captured by value because the action runs later, when the back-end reaches it,
    // after this call has returned.
    backend.PushAction([this, texts] {
      for (const std::string& text : texts)
        EXPECT_NE(backend.Text().find(text), std::string::npos) << text << "\n" << backend.Text();
    });
  }
};

void Enter(screen::ScriptedBackend& b) { b.PushKey(Key::Enter); }
// Types `value` into the current field (typing replaces its value) and moves on.
void Field(screen::ScriptedBackend& b, const std::string& value) {
  b.PushText(value);
  b.PushKey(Key::Tab);
}
void Tabs(screen::ScriptedBackend& b, int n) {
  for (int i = 0; i < n; ++i) b.PushKey(Key::Tab);
}

// ---- the score method editor ---------------------------------------------------------

TEST(ScoreMethodEditor, NamesTheMethodFromItsValuesCutTo19) {
  // The name is S, the games, a dash, offence versus defence, D, the two deviations, L and the two
  // limits, padded or cut to 19 characters: typed 100, 3, 10, 2, 14, -14 gives S3-100D10 2L14 -14
  // plus a space, and the third case's 21 characters lose their last two, ending in a lone dash.
  struct Case {
    std::vector<std::string> typed;  // the six values, in the form's order; none: defaults
    const char* stored;              // METHODNAME with its 19 characters
  } cases[] = {
      {{}, "S99-50D99 0L99 -99 "},
      {{"100", "3", "10", "2", "14", "-14"}, "S3-100D10 2L14 -14 "},
      {{"100", "10", "-10", "-3", "14", "-14"}, "S10-100D-10 -3L14 -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Methods t;
    Enter(t.backend);  // Sides
    Enter(t.backend);  // Adjusted Scores
    // Before any typing the form shows the defaults' name: games 99, offence versus defence 50,
    // deviations 99 and 0, limits 99 and -99.
    t.ExpectShown({"Score method (adjusted scores)", "Its name: S99-50D99 0L99 -99"});
    for (const std::string& v : c.typed) Field(t.backend, v);
    t.ExpectShown(
        {"Score method (adjusted scores)", "Its name: " + std::string(store::TrimRight(c.stored))});
    t.backend.PushKey(Key::Esc);  // Esc saves
    t.Run(506);
    const auto scores = t.Scores();
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].METHODNAME.str(), c.stored);
    // The method is saved only in the Sides file chosen first.
    EXPECT_TRUE(t.Scores(store::kTotalsDb).empty());
  }
}

TEST(ScoreMethodEditor, ChangedValuesAddAMethodAndTheOpenedOneStays) {
  Methods t;
  t.AddScore("S3-2D10 2L14 -14", 2);  // offence only, stored as its code
  // Opened: the code 2 shows as 100; saved unchanged, the name changes with it.
  Enter(t.backend);  // Sides
  Enter(t.backend);  // Adjusted Scores
  Enter(t.backend);  // the one method
  // Row 7, column 51 holds the first digit of the 100 shown for code 2.
  t.backend.PushAction([&] { EXPECT_EQ(t.backend.At(7, 51).ch, '1'); });
  t.ExpectShown({"Score method (adjusted scores)", "Its name: S3-100D10 2L14 -14"});
  // Saved unchanged, the method's derived name differs from the stored one, so it is added beside
  // the original rather than replacing it.
  Enter(t.backend);  // saves
  t.Run(505);
  ASSERT_EQ(t.Scores().size(), 2u);
  EXPECT_EQ(t.Scores()[0].OFFVSDEFF, 2);
  EXPECT_EQ(t.Scores()[1].METHODNAME.trimmed(), "S3-100D10 2L14 -14");
  EXPECT_EQ(t.Scores()[1].OFFVSDEFF, 100);
  EXPECT_EQ(t.session->values.lastMethodType, "SCORE");

  // The new one (first by name) opened and saved unchanged: replaced, still two.
  Enter(t.backend);
  Enter(t.backend);
  Enter(t.backend);
  t.backend.PushKey(Key::Esc);
  t.Run(505);
  EXPECT_EQ(t.Scores().size(), 2u);

  // One value changed: a third method; Cancel (two items back from the first field)
  // saves nothing.
  for (bool cancel : {true, false}) {
    Enter(t.backend);
    Enter(t.backend);
    Enter(t.backend);
    Tabs(t.backend, 1);
    t.backend.PushText("5");
    if (cancel) {
      t.backend.PushKey(Key::BackTab);
      t.backend.PushKey(Key::BackTab);
      t.backend.PushKey(Key::BackTab);
    }
    Enter(t.backend);
    t.Run(505);
    EXPECT_EQ(t.Scores().size(), cancel ? 2u : 3u);
  }
  // Index 2 is the method added by the OK pass.
  EXPECT_EQ(t.Scores()[2].METHODNAME.trimmed(), "S5-100D10 2L14 -14");
}

TEST(MethodEditors, EscSavesTheValueBeingTypedToo) {
  Methods t;
  Enter(t.backend);  // Sides
  Enter(t.backend);  // Adjusted Scores
  // The 7 is still in the first field, not confirmed by Tab, when Esc saves it into OFFVSDEFF and
  // into the name.
  t.backend.PushText("7");
  t.backend.PushKey(Key::Esc);
  t.Run(506);
  ASSERT_EQ(t.Scores().size(), 1u);
  EXPECT_EQ(t.Scores()[0].OFFVSDEFF, 7);
  EXPECT_EQ(t.Scores()[0].METHODNAME.trimmed(), "S99-7D99 0L99 -99");

  // Then the power editor: Down moves the type list to Power Ratings, and the typed name is saved
  // the same way.
  Enter(t.backend);
  t.backend.PushKey(Key::Down);
  Enter(t.backend);  // Power Ratings
  t.backend.PushText("Typed");
  t.backend.PushKey(Key::Esc);
  t.Run(506);
  ASSERT_EQ(t.Powers().size(), 1u);
  EXPECT_EQ(t.Powers()[0].METHODNAME.trimmed(), "Typed");
}

TEST(ScoreMethodEditor, HelpIsScreen54) {
  Methods t;
  Enter(t.backend);
  Enter(t.backend);
  t.backend.PushKey(Key::F1);
  t.ExpectShown({"Help: Score method"});
  t.backend.PushKey(Key::Esc);  // closes the help
  t.backend.PushKey(Key::Esc);  // saves
  t.Run(506);
  // The default method is saved once the help has closed.
  EXPECT_EQ(t.Scores().size(), 1u);
}

// ---- the power method editor ---------------------------------------------------------

TEST(PowerMethodEditor, SavesRenamesAsACopyAndRefusesDefault) {
  Methods t;
  Enter(t.backend);  // Sides
  t.backend.PushKey(Key::Down);
  Enter(t.backend);  // Power Ratings
  t.ExpectShown({"Power method (power ratings)", "Default"});
  // Name, then points per unit; every other value keeps its default.
  Field(t.backend, "Both");
  Field(t.backend, "10");
  Enter(t.backend);
  t.Run(506);
  ASSERT_EQ(t.Powers().size(), 1u);
  const store::PowerMethodRecord both = t.Powers()[0];
  // Names are stored padded with spaces to 19 characters.
  EXPECT_EQ(both.METHODNAME.str(), "Both               ");
  EXPECT_EQ(both.POINTSPERUNIT, 10);
  EXPECT_EQ(both.OFFVSDEFF, 1);
  EXPECT_EQ(both.MAXDEVIATIONLINE, 99);
  EXPECT_EQ(both.MINDEVIATIONLINE, 0);
  EXPECT_EQ(both.MAXIMUMLINE, 99);
  EXPECT_EQ(both.MINIMUMLINE, -99);
  EXPECT_EQ(both.NEUTRALIZEPOWER, 1);

  // Renamed: a copy; the method opened stays.
  Enter(t.backend);
  t.backend.PushKey(Key::Down);
  Enter(t.backend);
  Enter(t.backend);  // "Both"
  // Renaming the opened method saves a copy under the new name, keeping points per unit 10.
  Field(t.backend, "Both copy");
  t.backend.PushKey(Key::Esc);
  t.Run(505);
  ASSERT_EQ(t.Powers().size(), 2u);
  EXPECT_EQ(t.Powers()[1].METHODNAME.trimmed(), "Both copy");
  EXPECT_EQ(t.Powers()[1].POINTSPERUNIT, 10);

  // A new method left as "Default", then one named as a stored one: refused with a
  // message, the editor stays open; Cancel leaves.
  Enter(t.backend);
  t.backend.PushKey(Key::Down);
  Enter(t.backend);
  // OK with the name still Default is refused first.
  Enter(t.backend);
  t.ExpectShown({"Not saved", "\"Default\" stands for a new power method"});
  // Any key ends the message and returns to the editor, which stays open.
  t.backend.PushChar(' ');  // ends the message
  Field(t.backend, "Both");
  // Next, the name of a stored method is refused.
  Enter(t.backend);
  t.ExpectShown({"Not saved", "There is a power method \"Both\" already"});
  t.backend.PushChar(' ');
  t.ExpectShown({"Power method (power ratings)"});
  for (int i = 0; i < 3; ++i) t.backend.PushKey(Key::BackTab);  // the name, Help, Cancel
  Enter(t.backend);
  t.Run(506);
  EXPECT_EQ(t.Powers().size(), 2u);
  // The refusals changed neither stored method.
  EXPECT_EQ(t.Powers()[0].POINTSPERUNIT, 10);
}

TEST(MethodPicker, ADefaultMethodOpensNoEditorAndHelpIsTheFormsButton) {
  Methods t;
  t.AddPower("Default");
  Enter(t.backend);  // Sides
  t.backend.PushKey(Key::Down);
  Enter(t.backend);  // Power Ratings
  t.backend.PushKey(Key::F1);
  t.ExpectShown({"Help: Choosing a method or a group"});
  t.backend.PushKey(Key::Esc);
  // Choosing a method named Default returns at once and records its type and padded name in the
  // session values.
  Enter(t.backend);
  t.Run(505);  // no editor: nothing more was asked
  EXPECT_EQ(t.session->values.lastMethodType, "POWER");
  EXPECT_EQ(t.session->values.lastMethodDescription, "Default            ");
}

TEST(MethodPicker, AnEmptyListSaysSo) {
  Methods t;
  Enter(t.backend);
  Enter(t.backend);
  // With no score method stored, the picker shows a message and returns after a key.
  t.ExpectShown({"No method", "There is no score method"});
  t.backend.PushChar(' ');
  t.Run(505);
}

// ---- deleting a method -------------------------------------------------------------

TEST(MethodPicker, DeleteKeepsAMethodAGroupOfItsFileListsAndSaysWhich) {
  // A group listing the method by name blocks deletion even when that slot's type is blank, while
  // a listing in the Totals file does not protect a Sides method; the refusal names the slot,
  // member 2.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sidesSlots, totalsSlots;
    bool deleted;
  } cases[] = {
      {"NoGroup", {}, {}, true},
      {"ListedWithABlankType", {{"POWER", "Other"}, {"", "Alpha"}}, {}, false},
      {"ListedInTheOtherFileOnly", {{"POWER", "Other"}}, {{"POWER", "Alpha"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Methods t;
    t.AddPower("Alpha");
    if (!c.sidesSlots.empty()) t.AddGroup("Holder", c.sidesSlots);
    if (!c.totalsSlots.empty()) t.AddGroup("Holder", c.totalsSlots, store::kTotalsDb);
    Enter(t.backend);  // Sides
    t.backend.PushKey(Key::Down);
    Enter(t.backend);  // Power Ratings
    t.ExpectShown({"Delete which power method?"});
    Enter(t.backend);
    if (!c.deleted) {
      t.ExpectShown({"Not deleted", "member 2 of the group \"Holder\""});
      t.backend.PushChar(' ');
    }
    t.Run(507);
    EXPECT_EQ(t.Powers().size(), c.deleted ? 0u : 1u);
    // Whether the method was deleted or refused, file 1 ends closed.
    EXPECT_FALSE(t.store->IsOpen(1));
  }
}

// ---- the group editor ----------------------------------------------------------------

TEST(GroupEditor, ANewGroupSavedUnchanged) {
  Methods t;
  Enter(t.backend);  // Sides
  // A new group shows slot 1 as NOT IN USE with no type.
  t.ExpectShown({"Group name", " 1         NOT IN USE"});
  t.backend.PushKey(Key::Esc);
  t.Run(502);
  const auto groups = t.Groups();
  ASSERT_EQ(groups.size(), 1u);
  const store::GroupRecord& g = groups[0];
  // Stored defaults: the name Default padded to 21, rule 2, no deviations, season 86 weeks 1 to
  // 22, and every slot NOT IN USE with a blank type.
  EXPECT_EQ(g.DESCRIPTION.str(), "Default              ");
  EXPECT_EQ(g.AVGVSCONSNS, 2);
  EXPECT_EQ(g.DEVIATIONS, 0);
  EXPECT_EQ(g.BEGINNINGYEAR, 86);
  EXPECT_EQ(g.BEGINNINGWEEK, 1);
  EXPECT_EQ(g.ENDINGWEEK, 22);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(g.METHODUSED[i].trimmed(), "NOT IN USE") << i;
    EXPECT_EQ(g.METHODTYPE[i].trimmed(), "") << i;
  }

  // A second new group under "Default" would be a second "Default": refused.
  Enter(t.backend);
  t.backend.PushKey(Key::Esc);
  t.ExpectShown({"Not saved", "There is a group \"Default\" already"});
  t.backend.PushChar(' ');
  t.backend.PushKey(Key::BackTab);  // Help
  t.backend.PushKey(Key::BackTab);  // Cancel
  Enter(t.backend);
  t.Run(502);
  EXPECT_EQ(t.Groups().size(), 1u);
}

TEST(GroupEditor, BlankSlotsCloseUpAndNotInUseKeepsItsPlace) {
  Methods t;
  store::GroupRecord g;
  g.DESCRIPTION = "Gappy";
  g.AVGVSCONSNS = 1;  // shown and saved as 2
  g.DEVIATIONS = 3;
  // Slots 1, 3 and 8 to 10 are blank and slot 6 is NOT IN USE; the arrays are indexed from 1,
  // leaving element 0 unused.
  const char* used[] = {"", "A", "", "B", "C", "NOT IN USE", "D", "", "", "", ""};
  const char* type[] = {"", "SCORE", "", "POWER", "SCORE", "", "POWER", "", "", "", ""};
  for (int i = 1; i <= 10; ++i) {
    g.METHODUSED[i] = used[i];
    g.METHODTYPE[i] = type[i];
  }
  t.Insert(store::kSidesDb, store::kGroupTable, g);

  Enter(t.backend);  // Sides
  Enter(t.backend);  // the one group
  // B already shows in slot 2, so the blank slots close up as soon as the group is opened.
  t.ExpectShown({"Group name", " 2  POWER  B"});
  t.backend.PushKey(Key::Esc);
  t.Run(501);
  const auto groups = t.Groups();
  ASSERT_EQ(groups.size(), 1u) << "saved under its own name: replaced";
  const store::GroupRecord& s = groups[0];
  // A, B, C, NOT IN USE and D fill slots 1 to 5 in their old order, and the blanks move to the
  // end.
  const char* wantUsed[] = {"", "A", "B", "C", "NOT IN USE", "D", "", "", "", "", ""};
  const char* wantType[] = {"", "SCORE", "POWER", "SCORE", "", "POWER", "", "", "", "", ""};
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(s.METHODUSED[i].trimmed(), wantUsed[i]) << i;
    EXPECT_EQ(s.METHODTYPE[i].trimmed(), wantType[i]) << i;
  }
  EXPECT_EQ(s.AVGVSCONSNS, 2);
  EXPECT_EQ(s.DEVIATIONS, 3);
}

TEST(GroupEditor, AChosenMethodLandsInTheSlotAndNamesTheGroup) {
  Methods t;
  t.AddScore("S3-100D10 2L14 -14", 100);
  Enter(t.backend);    // Sides
  // Three Tabs from the name field reach the slot list, two Downs select slot 3, and one more Tab
  // reaches Choose method.
  Tabs(t.backend, 3);  // the slot list
  t.backend.PushKey(Key::Down);
  t.backend.PushKey(Key::Down);  // slot 3
  Tabs(t.backend, 1);            // Choose method
  Enter(t.backend);
  Enter(t.backend);  // Adjusted Scores
  t.ExpectShown({"Score methods:", "S3-100D10 2L14 -14"});
  Enter(t.backend);
  // Back where screen 11 stands (row 3, column 8, 21 by 70), the method in slot 3.
  t.ExpectShown({"Group name", " 3  SCORE  S3-100D10 2L14 -14"});
  t.backend.PushKey(Key::Esc);
  t.Run(502);
  const auto groups = t.Groups();
  ASSERT_EQ(groups.size(), 1u);
  // The group, left under the name Default, takes the chosen method's name; the slots not chosen
  // stay NOT IN USE.
  EXPECT_EQ(groups[0].DESCRIPTION.trimmed(), "S3-100D10 2L14 -14");
  EXPECT_EQ(groups[0].METHODUSED[3].trimmed(), "S3-100D10 2L14 -14");
  EXPECT_EQ(groups[0].METHODTYPE[3].trimmed(), "SCORE");
  EXPECT_EQ(groups[0].METHODUSED[2].trimmed(), "NOT IN USE");
  EXPECT_FALSE(t.store->IsOpen(1));
}

TEST(GroupEditor, ClearingASlotLeavesItBlankAndACancelledListChangesNothing) {
  Methods t;
  t.AddPower("P");
  Enter(t.backend);
  Field(t.backend, "Mine");
  // Field already moved past the name; two more Tabs reach the slot list on slot 1.
  Tabs(t.backend, 2);  // the slot list, slot 1
  Tabs(t.backend, 1);  // Choose method
  Enter(t.backend);
  t.backend.PushKey(Key::Esc);  // the type list left: nothing chosen
  Tabs(t.backend, 1);           // Clear slot
  // Clear slot blanks slot 1 instead of marking it NOT IN USE, and the list shows it voting 0.
  Enter(t.backend);
  t.ExpectShown({"Group name", " 1         (blank: votes 0)"});
  t.backend.PushKey(Key::Esc);
  t.Run(502);
  const auto groups = t.Groups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].DESCRIPTION.trimmed(), "Mine");
  EXPECT_EQ(groups[0].METHODUSED[1].trimmed(), "");
  EXPECT_EQ(groups[0].METHODTYPE[1].trimmed(), "");
  EXPECT_EQ(groups[0].METHODUSED[2].trimmed(), "NOT IN USE");
}

// A stored group named Default opens as a new one, ignoring its stored slot P, and saving replaces
// it with the new-group values: slot 1 NOT IN USE and DEVIATIONS 0 instead of 1.
TEST(GroupEditor, TheGroupDefaultOpensAsNewAndIsReplaced) {
  Methods t;
  t.AddGroup("Default", {{"POWER", "P"}});
  Enter(t.backend);
  Enter(t.backend);  // "Default"
  t.ExpectShown({"Group name", " 1         NOT IN USE"});
  t.backend.PushKey(Key::F1);
  t.ExpectShown({"Help: Group"});
  t.backend.PushKey(Key::Esc);
  t.backend.PushKey(Key::Esc);
  t.Run(501);
  ASSERT_EQ(t.Groups().size(), 1u);
  EXPECT_EQ(t.Groups()[0].METHODUSED[1].trimmed(), "NOT IN USE");
  EXPECT_EQ(t.Groups()[0].DEVIATIONS, 0);
}

// ---- the group picker ----------------------------------------------------------------

TEST(GroupPicker, NamesInTheOrderTheyWereAdded) {
  // The picker lists groups in stored order, Zeta before Alpha, returns the name padded to 21 or
  // an empty string on Esc, and leaves file 1 closed.
  Methods t;
  t.AddGroup("Zeta", {});
  t.AddGroup("Alpha", {});
  t.ExpectShown({"Choose a group:"});
  Enter(t.backend);
  EXPECT_EQ(PickGroup(*t.session, "", domain::kSides), "Zeta                 ");
  t.backend.PushKey(Key::Down);
  Enter(t.backend);
  EXPECT_EQ(PickGroup(*t.session, "", domain::kSides), "Alpha                ");
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(PickGroup(*t.session, "", domain::kSides), "");
  EXPECT_FALSE(t.store->IsOpen(1));
}

TEST(GroupPicker, DeleteKeepsDefaultAndGroupsAbove51PercentAndSaysWhy) {
  struct Case {
    const char* group;
    int percentage;    // in WEEK9; 0: no standing
    const char* says;  // empty: deleted
  } cases[] = {
      {"G", 0, ""},
      {"G", 51, ""},
      {"G", 52, "stands at 52 percent"},
      {"Default", 0, "\"Default\" is kept"},
  };
  // A standing of 51 percent still allows deletion, while 52 blocks it and the message gives the
  // percentage; Default is kept without any standing.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.percentage));
    Methods t;
    t.AddGroup(c.group, {});
    if (c.percentage) {
      store::StandingRecord s;
      s.GROUPNAME = c.group;
      s.WINPERCENTAGE = static_cast<int16_t>(c.percentage);
      // The standing goes into the week 9 table of the Sides file.
      t.Insert(store::kSidesDb, store::WeekTableName(9), s);
    }
    Enter(t.backend);  // Sides
    t.ExpectShown({"Remove which group?"});
    Enter(t.backend);
    const bool deleted = std::string(c.says).empty();
    if (!deleted) {
      t.ExpectShown({"Not deleted", c.says});
      t.backend.PushChar(' ');
    }
    t.Run(503);
    EXPECT_EQ(t.Groups().size(), deleted ? 0u : 1u);
  }
}

}  // namespace
}  // namespace tallyhawk::hcmain
