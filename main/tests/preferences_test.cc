// The preferences dialog (choice 700).
#include <gtest/gtest.h>

#include "dispatch.h"
#include "domain/settings.h"
#include "main/tests/harness.h"
#include "preferences_dialog.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using testing::ScriptedSession;

// Types `value` into the current field (typing replaces a field's value) and moves on.
void TypeField(screen::ScriptedBackend& b, const std::string& value) {
  b.PushText(value);
  b.PushKey(Key::Tab);
}

TEST(PreferencesDialog, SavesTheThreeValuesAndKeepsTheFourth) {
  struct Case {
    const char* before;
    const char* p1;
    const char* p2;
    const char* p3;
    const char* after;
  };
  for (Case c : {Case{"10,55,3,7", "12", "60", "4", "12,60,4,7\r\n"},
                 Case{"10,55,3,1", "1", "0", "1", "1,0,1,1\r\n"},
                 Case{"10,55,3,9", "5", "-20", "2", "5,-20,2,9\r\n"}}) {
    ScriptedSession t(c.before);
    TypeField(t.backend, c.p1);
    TypeField(t.backend, c.p2);
    t.backend.PushText(c.p3);
    t.backend.PushKey(Key::Enter);
    EXPECT_EQ(Dispatch(*t.session, 700), After::MenuRedraw);
    EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), c.after) << c.before;
    EXPECT_EQ(t.backend.Beeps(), 0);
    EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
  }
}

TEST(PreferencesDialog, RefusesNonPositiveValuesWithTheBellUntilCorrected) {
  ScriptedSession t("0,55,3,7");
  bool openAfterRefusal = false;
  t.backend.PushKey(Key::Enter);  // refused: selections is 0
  t.backend.PushAction([&] { openAfterRefusal = t.toolkit->OpenWindowCount() == 1; });
  t.backend.PushText("2");      // every event checks again: still 0 until committed
  t.backend.PushKey(Key::Tab);  // "2" is stored: the next check saves
  EXPECT_EQ(Dispatch(*t.session, 700), After::MenuRedraw);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_GE(t.backend.Beeps(), 1);
  EXPECT_EQ(t.backend.Pending(), 0u);
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "2,55,3,7\r\n");
}

TEST(PreferencesDialog, RefusesZeroGames) {
  ScriptedSession t("10,55,3,7");
  t.backend.PushKey(Key::Tab);
  t.backend.PushKey(Key::Tab);
  t.backend.PushText("0");
  t.backend.PushKey(Key::Enter);  // refused
  t.backend.PushKey(Key::Esc);    // and left
  EXPECT_EQ(Dispatch(*t.session, 700), After::MenuRedraw);
  EXPECT_GE(t.backend.Beeps(), 1);
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "10,55,3,7\r\n");
}

TEST(PreferencesDialog, CancelWritesNothing) {
  ScriptedSession t("10,55,3,7");
  t.backend.PushText("44");
  t.backend.PushKey(Key::Esc);
  Dispatch(*t.session, 700);
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "10,55,3,7\r\n");
}

TEST(PreferencesDialog, HelpIsScreen57) {
  ScriptedSession t;
  bool shown = false;
  t.backend.PushKey(Key::F1);
  t.backend.PushAction(
      [&] { shown = testing::ShowsScreen(t.backend.Shown(), ui::kScreenPreferencesHelp); });
  t.backend.PushKey(Key::Esc);
  t.backend.PushKey(Key::Esc);
  Dispatch(*t.session, 700);
  EXPECT_TRUE(shown);
}

// The seasons and the team names go to settings.toml beside PREFRNCE.nfl, which keeps
// its four items; the session uses them at once. Saving them unchanged writes no file.
TEST(PreferencesDialog, SavesTheSeasonsAndTeamNamesInTheSettingsFile) {
  ScriptedSession t("10,55,3,7");
  for (int i = 0; i < 5; ++i) t.backend.PushKey(Key::Tab);
  TypeField(t.backend, "2015");
  TypeField(t.backend, "2024");
  TypeField(t.backend, "2015");
  TypeField(t.backend, "2023");
  t.backend.PushText("today");
  t.backend.PushKey(Key::Enter);
  EXPECT_EQ(Dispatch(*t.session, 700), After::MenuRedraw);
  EXPECT_EQ(t.backend.Beeps(), 0);
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "10,55,3,7\r\n");
  domain::Settings expected;
  expected.calendar = {{115, 124}, {115, 123}};
  expected.teamNaming = domain::TeamNaming::Today;
  EXPECT_EQ(domain::ReadSettings(t.data.path()), expected);
  EXPECT_EQ(t.session->settings, expected);

  ScriptedSession unchanged("10,55,3,7");
  unchanged.backend.PushKey(Key::Enter);
  Dispatch(*unchanged.session, 700);
  EXPECT_EQ(unchanged.data.ReadFile("settings.toml"), "");
}

// The adjusted-p level of automatic selection: typed beside the preferences, kept in
// settings.toml, off again at 0; a level above 1 is refused with the bell.
TEST(PreferencesDialog, TheAdjustedPLevelIsSavedInTheSettingsAndZeroTurnsItOff) {
  ScriptedSession t("10,55,3,7");
  for (int i = 0; i < 3; ++i) t.backend.PushKey(Key::Tab);
  TypeField(t.backend, "1.5");  // refused as typed: the field keeps 0.000
  t.backend.PushKey(Key::BackTab);
  TypeField(t.backend, "0.05");
  t.backend.PushKey(Key::Enter);
  EXPECT_EQ(Dispatch(*t.session, 700), After::MenuRedraw);
  EXPECT_GE(t.backend.Beeps(), 1);
  EXPECT_EQ(domain::ReadSettings(t.data.path()).maxAdjustedP, 0.05);
  EXPECT_EQ(t.session->settings.maxAdjustedP, 0.05);
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "10,55,3,7\r\n");

  for (int i = 0; i < 3; ++i) t.backend.PushKey(Key::Tab);
  TypeField(t.backend, "0");
  t.backend.PushKey(Key::Enter);
  Dispatch(*t.session, 700);
  EXPECT_FALSE(domain::ReadSettings(t.data.path()).maxAdjustedP);
  EXPECT_EQ(t.data.ReadFile("settings.toml").find("max_adjusted_p"), std::string::npos);
}

// The held-out pass of automatic runs: yes or no, kept in settings.toml; any other
// word is refused with the bell.
TEST(PreferencesDialog, TheHeldOutPassIsSavedAsYesOrNo) {
  ScriptedSession t("10,55,3,7");
  for (int i = 0; i < 4; ++i) t.backend.PushKey(Key::Tab);
  TypeField(t.backend, "maybe");
  t.backend.PushKey(Key::Enter);  // refused: the dialog stays, and takes the values once right
  t.backend.PushKey(Key::BackTab);
  TypeField(t.backend, "yes");
  EXPECT_EQ(Dispatch(*t.session, 700), After::MenuRedraw);
  EXPECT_GE(t.backend.Beeps(), 1);
  EXPECT_TRUE(domain::ReadSettings(t.data.path()).heldOut);
  EXPECT_TRUE(t.session->settings.heldOut);
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "10,55,3,7\r\n");

  for (int i = 0; i < 4; ++i) t.backend.PushKey(Key::Tab);
  TypeField(t.backend, "no");
  t.backend.PushKey(Key::Enter);
  Dispatch(*t.session, 700);
  EXPECT_FALSE(domain::ReadSettings(t.data.path()).heldOut);
  EXPECT_EQ(t.data.ReadFile("settings.toml").find("held_out"), std::string::npos);
}

TEST(PreferencesDialog, RefusesSeasonsThatAreNoRangeAndNamingsItDoesNotKnow) {
  const std::vector<std::vector<std::string>> kCases = {
      {"2024", "2015", "1986", "1991", "season"},  // first after last
      {"1986", "1993", "86", "91", "season"},      // not years
      {"1986", "1993", "1986", "1991", "old"},
  };
  for (const auto& fields : kCases) {
    SCOPED_TRACE(fields[0] + " " + fields[2] + " " + fields[4]);
    ScriptedSession t("10,55,3,7");
    for (int i = 0; i < 5; ++i) t.backend.PushKey(Key::Tab);
    for (const std::string& value : fields) TypeField(t.backend, value);
    t.backend.PushKey(Key::Enter);  // refused
    t.backend.PushKey(Key::Esc);    // and left
    Dispatch(*t.session, 700);
    EXPECT_GE(t.backend.Beeps(), 1);
    EXPECT_EQ(t.data.ReadFile("settings.toml"), "");
  }
}

TEST(PreferencesDialog, AMissingFileIsAnErrorForTheTrap) {
  ScriptedSession t;
  std::filesystem::remove(t.data.path() / "PREFRNCE.nfl");
  EXPECT_THROW(Dispatch(*t.session, 700), store::SharedFileError);
}

}  // namespace
}  // namespace tallyhawk::hcmain
