// The dispatch of menu choice codes and the main menu's events.
#include "dispatch.h"

#include <gtest/gtest.h>

#include "choice_codes.h"
#include "escapes.h"
#include "main/tests/harness.h"
#include "store/tables.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using testing::ScriptedSession;
using testing::ShowsScreen;

// Dispatches `code` and checks, while the message pauses, that `screen` is shown.
void ExpectTimedScreen(int code, int screenNumber) {
  // The helper runs inside loops, so the trace names the code on any failure.
  SCOPED_TRACE("choice " + std::to_string(code));
  ScriptedSession t;
  bool shown = false;
  // Queued ahead of the Enter, the action runs when the dispatch first asks for input, so the
  // screen is checked while the message still waits for its key.
  t.backend.PushAction([&] { shown = ShowsScreen(t.backend.Shown(), screenNumber); });
  t.backend.PushKey(Key::Enter);  // a key ends the pause
  EXPECT_EQ(Dispatch(*t.session, code), After::MenuRedraw);
  EXPECT_TRUE(shown);
  // Afterwards the message window is gone, every scripted input was used, and no program replaced
  // the process.
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
  EXPECT_EQ(t.backend.Pending(), 0u);
  EXPECT_TRUE(t.process.execs.empty());
}

TEST(Dispatch, InformationShowsScreen42) { ExpectTimedScreen(101, ui::kScreenInformation); }

TEST(Dispatch, UnknownCodesShowScreen8) {
  // The list mixes zero, a negative code and unused numbers inside the real ranges, such as 102
  // between 101 and 103; each must fall through to the unknown-choice screen.
  for (int code : {0, 102, 105, 204, 300, 508, 601, 999, -1})
    ExpectTimedScreen(code, ui::kScreenUnknownChoice);
}

TEST(Dispatch, MethodsAndGroupsStopWhenNoHandicapTypeWasEverChosen) {
  // A fresh session has no handicap type chosen, so each of these codes first asks for Sides or
  // Totals; Esc there must end the choice with the menu redrawn and nothing left open.
  for (int code : {501, 502, 503, 505, 506, 507}) {
    ScriptedSession t;
    t.backend.PushKey(screen::Key::Esc);  // the Sides/Totals list
    EXPECT_EQ(Dispatch(*t.session, code), After::MenuRedraw) << code;
    EXPECT_EQ(t.toolkit->OpenWindowCount(), 0) << code;
    EXPECT_EQ(t.backend.Pending(), 0u) << code;
  }
}

TEST(Dispatch, TheWeeklyRoutineStopsWhenTheSeasonPickerIsCancelled) {
  // Cancelling the season picker must leave no season chosen, so currentSeason stays empty.
  for (int code : {201, 202, 203, 205, 402}) {
    ScriptedSession t;
    t.backend.PushKey(screen::Key::Esc);
    EXPECT_EQ(Dispatch(*t.session, code), After::MenuRedraw) << code;
    EXPECT_EQ(t.toolkit->OpenWindowCount(), 0) << code;
    EXPECT_EQ(t.session->values.currentSeason, "") << code;
  }
}

TEST(Dispatch, ExitPrintsTheExitLinesOnARestoredTerminal) {
  ScriptedSession t;
  // Exit suspends the back-end, so the lines reach a normal terminal through the console's out
  // stream.
  EXPECT_EQ(Dispatch(*t.session, 106), After::Exit);
  EXPECT_TRUE(t.backend.Suspended());
  EXPECT_EQ(t.out.str(), "Thanks for Using:\n\nTallyhawk - NFL\n\n\n$$$$-Good Luck-$$$$\n");
}

TEST(Dispatch, ExitClearsAPlainTerminalFirst) {
  ScriptedSession t;
  t.console.clearScreen = true;
  Dispatch(*t.session, 106);
  // rfind with position 0 only matches at the start, so this checks that the output begins with
  // the cursor-home and clear-screen sequence.
  EXPECT_EQ(t.out.str().rfind("\x1b[H\x1b[2J", 0), 0u);
}

TEST(Dispatch, ShellRunsTheUsersShellWithoutArgumentsThenRedraws) {
  ScriptedSession t;
  // A games table is opened as file 1 first, so the shell choice has an open table to deal with.
  t.store->OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  EXPECT_EQ(Dispatch(*t.session, 104), After::FullRedraw);
  ASSERT_EQ(t.process.runs.size(), 1u);
  EXPECT_EQ(t.process.runs[0], std::vector<std::string>{ShellPath()});
  // The banner comes before anything else, and the back-end is suspended exactly once around the
  // child.
  EXPECT_EQ(t.out.str().rfind(kShellBanner, 0), 0u);
  EXPECT_EQ(t.backend.Suspends(), 1);
  EXPECT_FALSE(t.store->IsOpen(1)) << "databases are closed before the shell runs";
}

TEST(Dispatch, AShellThatCannotStartIsReported) {
  ScriptedSession t;
  // RecordingProcess::Run returns runStatus, so -1 plays a child that could not be started.
  t.process.runStatus = -1;
  EXPECT_EQ(Dispatch(*t.session, 104), After::FullRedraw);
  EXPECT_NE(t.out.str().find("could not be started"), std::string::npos) << t.out.str();
}

TEST(Dispatch, ShellPathFallsBackToBinShForAnythingButAnExecutable) {
  // setenv changes the environment of the whole test process, so the old SHELL, or its absence, is
  // kept and put back at the end.
  const char* saved = std::getenv("SHELL");
  std::string keep = saved ? saved : "";
  // An empty value, a bare name with no path, a path that does not exist and an existing file that
  // is not executable all give /bin/sh.
  for (const char* value : {"", "bash", "/nonexistent/shell", "/etc/passwd"}) {
    ::setenv("SHELL", value, 1);
    EXPECT_EQ(ShellPath(), "/bin/sh") << value;
  }
  ::setenv("SHELL", "/bin/sh", 1);
  EXPECT_EQ(ShellPath(), "/bin/sh");
  if (saved)
    ::setenv("SHELL", keep.c_str(), 1);
  else
    ::unsetenv("SHELL");
}

TEST(Dispatch, DatabasePackRunsTheScriptBesideTheProgramsAndWaitsForEnter) {
  ScriptedSession t;
  EXPECT_EQ(Dispatch(*t.session, 103), After::FullRedraw);
  ASSERT_EQ(t.process.runs.size(), 1u);
  // The script is named from the resource folder and run through /bin/sh rather than executed
  // directly.
  EXPECT_EQ(t.process.runs[0],
            (std::vector<std::string>{"/bin/sh", (testing::ResourceDir() / "packnfl").string()}));
  EXPECT_NE(t.out.str().find(kPressEnter), std::string::npos);
  // The session's input holds a single newline, and the pause must consume it.
  EXPECT_TRUE(t.in.eof() || t.in.peek() == EOF) << "the Enter was read";
}

TEST(Dispatch, DatabasePackReportsAFailingScript) {
  ScriptedSession t;
  // The script's exit status must appear in the message.
  t.process.runStatus = 3;
  Dispatch(*t.session, 103);
  EXPECT_NE(t.out.str().find("status 3"), std::string::npos);
}

TEST(Dispatch, MenuIsClosedFirstExceptForEscapesExitAndEntry) {
  // These codes keep the menu up while they run; every other code, unknown 999 included, closes it
  // first.
  for (int code : {103, 104, 106, 202, 203, 205}) EXPECT_FALSE(ClosesMenuFirst(code)) << code;
  for (int code :
       {101, 201, 301, 302, 303, 401, 402, 501, 502, 503, 505, 506, 507, 509, 600, 700, 999})
    EXPECT_TRUE(ClosesMenuFirst(code)) << code;
}

TEST(MenuEvents, EscClosesTheGamesTableAndTheCurrentWindow) {
  ScriptedSession t;
  t.store->OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  // Both a table and a window are opened, so Esc has one of each to close.
  t.toolkit->ShowScreen(ui::kScreenUnknownChoice);
  EXPECT_EQ(HandleMenuEvent(*t.session, screen::Event::Esc), After::MenuRedraw);
  EXPECT_FALSE(t.store->IsOpen(1));
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
  // Nothing open: nothing happens but the redraw.
  EXPECT_EQ(HandleMenuEvent(*t.session, screen::Event::Esc), After::MenuRedraw);
}

TEST(MenuEvents, HelpShowsScreen49UntilTheUserLeavesIt) {
  ScriptedSession t;
  bool shown = false;
  t.backend.PushAction([&] { shown = ShowsScreen(t.backend.Shown(), ui::kScreenMainHelp); });
  t.backend.PushKey(Key::Esc);
  // Help returns Wait, not a redraw, and the help window is gone once Esc leaves it.
  EXPECT_EQ(HandleMenuEvent(*t.session, screen::Event::Help), After::Wait);
  EXPECT_TRUE(shown);
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
}

TEST(MenuEvents, EnterAndOtherKeysAreIgnored) {
  ScriptedSession t;
  // These events change nothing and only return Wait.
  for (auto e : {screen::Event::Enter, screen::Event::OtherKey, screen::Event::Up})
    EXPECT_EQ(HandleMenuEvent(*t.session, e), After::Wait);
}

}  // namespace
}  // namespace tallyhawk::hcmain
