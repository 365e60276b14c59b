// The whole program in-process: start-up, the desktop, the event loop and its error
// trap.
#include <gtest/gtest.h>

#include "desktop.h"
#include "hcmain.h"
#include "main/tests/harness.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using testing::DataDir;
using testing::RecordingProcess;

// Everything one in-process run needs, wired into one Environment. env is declared last because
// its initialiser takes the backend, process, data folder and streams from the members above it,
// and C++ constructs members in declaration order. The terminal is handed out only through the
// lambda, so terminalTaken records whether the program ever asked for it. Standard input holds a
// single newline.
struct Program {
  DataDir data;
  screen::ScriptedBackend backend;
  RecordingProcess process;
  std::istringstream in{"\n"};
  std::ostringstream out, err;
  bool terminalTaken = false;
  Environment env{[this]() -> screen::Backend& {
                    terminalTaken = true;
                    return backend;
                  },
                  process,
                  data.path(),
                  testing::ResourceDir(),
                  {in, out, err, false}};
};

TEST(Startup, AMissingOrBadPreferencesFileStopsWithAMessageOnARestoredTerminal) {
  // Three broken states: "" writes no file at all (the guard below skips it), "10,55" has too few
  // values, and "10,x,3,7" has one that is not a number.
  for (const char* contents : {"", "10,55", "10,x,3,7"}) {
    Program p;
    if (*contents) p.data.WritePreferences(contents);
    EXPECT_EQ(testing::RunProgram(p.env), 1) << contents;
    // The failure comes before the terminal is taken, so the message lands on a terminal that was
    // never changed.
    EXPECT_FALSE(p.terminalTaken) << "the terminal is left alone";
    const std::string err = p.err.str();
    EXPECT_NE(err.find("PREFRNCE.nfl"), std::string::npos) << err;
    EXPECT_NE(err.find("tallyhawk init"), std::string::npos) << err;
    // Every line of the message, split at newlines, must fit 80 columns.
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(line.size(), 80u) << "fits an 80-column terminal: " << line;
  }
}

TEST(Startup, MissingResourceLibrariesStopWithAMessageOnARestoredTerminal) {
  Program p;
  p.data.WritePreferences("10,55,3,7");
  // Pointing programDir at an empty folder keeps the preferences valid, so start-up gets further
  // and only the resource libraries are missing. By then the terminal has been taken, so it must
  // be suspended again before the message.
  DataDir emptyProgramDir;
  p.env.programDir = emptyProgramDir.path();
  EXPECT_EQ(testing::RunProgram(p.env), 1);
  EXPECT_TRUE(p.backend.Suspended());
  EXPECT_NE(p.err.str().find("reinstall"), std::string::npos) << p.err.str();
}

TEST(Startup, DrawsTheDesktopAndOpensNoDatabase) {
  Program p;
  p.data.WritePreferences("10,55,3,7");
  // No key is scripted, so the program never chooses to end and RunProgram reports no exit code,
  // unlike the 0 of an exit choice.
  EXPECT_EQ(testing::RunProgram(p.env), std::nullopt);
  // Rows 2 to 24 across all 80 columns are desktop; row 1 is the menu bar and row 25 the status
  // row.
  for (int r = 2; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(p.backend.At(r, c).ch, ui::kDesktopChar) << r << "," << c;
      ASSERT_EQ(p.backend.At(r, c).attr, kDesktopAttr) << r << "," << c;
    }
  EXPECT_NE(p.backend.At(1, 1).ch, ui::kDesktopChar) << "the menu bar is on row 1";
  std::string hint;
  // Columns 71 to 79 are the nine cells of "<F1>=HELP" at the right of row 25, drawn in the
  // desktop colour.
  for (int c = 71; c <= 79; ++c) {
    hint += static_cast<char>(p.backend.At(25, c).ch);
    EXPECT_EQ(p.backend.At(25, c).attr, kDesktopAttr);
  }
  EXPECT_EQ(hint, "<F1>=HELP");
  // Starting without a database request creates none of the three database files.
  for (const char* db : {"nfl.db1", "nfl.db2", "nfl.db3"}) EXPECT_FALSE(p.data.Exists(db)) << db;
}

TEST(Startup, HelpAtTheMenuShowsScreen49AndComesBackToTheDesktop) {
  Program p;
  p.data.WritePreferences("10,55,3,7");
  bool helpShown = false;
  p.backend.PushKey(Key::F1);
  // The action runs between the F1 and the Esc, while the help is on screen.
  p.backend.PushAction(
      [&] { helpShown = testing::ShowsScreen(p.backend.Shown(), ui::kScreenMainHelp); });
  p.backend.PushKey(Key::Esc);
  EXPECT_EQ(testing::RunProgram(p.env), std::nullopt);
  EXPECT_TRUE(helpShown);
  // Row 12, column 40 lies under a centred window, so the desktop character there shows the help
  // was closed and the desktop redrawn.
  EXPECT_EQ(p.backend.At(12, 40).ch, ui::kDesktopChar);
}

// Chooses a menu item the way a user does: Alt and the title's letter, then the item's.
void Choose(screen::ScriptedBackend& b, char menu, char item) {
  b.PushAlt(menu);
  b.PushChar(item);
}

std::string Row(const screen::ScriptedBackend& b, int row) { return b.RowText(row); }

TEST(EventLoop, AFailedOperationReturnsToTheMenuWithAStatusLine) {
  Program p;
  p.data.WritePreferences("10,55,3,7");
  std::string status;
  // After start-up the preferences file goes missing: the dialog cannot read it.
  p.backend.PushAction([&] { std::filesystem::remove(p.data.path() / "PREFRNCE.nfl"); });
  Choose(p.backend, 'O', 'P');  // Preferences
  p.backend.PushAction([&] {
    // Reads the bottom kStatusMaxLines rows; with a limit of 3 that is rows 23 to 25.
    for (int row = 25 - kStatusMaxLines + 1; row <= 25; ++row) status += Row(p.backend, row) + "\n";
  });
  p.backend.PushKey(Key::F1);  // the loop goes on: help at the menu still works
  bool helpShown = false;
  p.backend.PushAction(
      [&] { helpShown = testing::ShowsScreen(p.backend.Shown(), ui::kScreenMainHelp); });
  p.backend.PushKey(Key::Esc);
  EXPECT_EQ(testing::RunProgram(p.env), std::nullopt);
  EXPECT_NE(status.find("Stopped: PREFRNCE.nfl"), std::string::npos) << status;
  // The reason's last words reach the status box, so a long reason is wrapped, not cut.
  EXPECT_NE(status.find("data folder holds one)"), std::string::npos)
      << "the whole reason, wrapped: " << status;
  EXPECT_NE(status.find("<F1>=HELP"), std::string::npos) << status;
  EXPECT_TRUE(helpShown);
  EXPECT_EQ(p.backend.At(12, 40).ch, ui::kDesktopChar);
}

TEST(EventLoop, AMissingHandicapperTakesTheTerminalBackAndReturnsToTheMenu) {
  Program p;
  p.data.WritePreferences("10,55,3,7");
  // Every exec fails, as if the handicapper program were missing.
  p.process.execFails = true;
  std::string status;
  Choose(p.backend, 'S', 'A');    // All seasons
  p.backend.PushKey(Key::Enter);  // Sides
  p.backend.PushKey(Key::Enter);  // Best Selections, typed during the pause
  p.backend.PushAction([&] { status = Row(p.backend, 25); });
  EXPECT_EQ(testing::RunProgram(p.env), std::nullopt);
  EXPECT_NE(status.find("Stopped: cannot start hcsides1"), std::string::npos) << status;
  // The terminal, suspended for the exec, is taken back, and the chain file stays in the data
  // folder after the failed start.
  EXPECT_FALSE(p.backend.Suspended());
  EXPECT_EQ(p.backend.At(12, 40).ch, ui::kDesktopChar);
  EXPECT_TRUE(p.data.Exists("Handicap.chn"));
}

TEST(EventLoop, TheProgramEndsWithTheExitChoiceOrATransfer) {
  {
    Program p;
    p.data.WritePreferences("10,55,3,7");
    // File, Exit ends with 0, prints the farewell on the program's standard output and leaves the
    // terminal suspended.
    Choose(p.backend, 'F', 'x');
    EXPECT_EQ(testing::RunProgram(p.env), 0);
    EXPECT_NE(p.out.str().find("$$$$-Good Luck-$$$$"), std::string::npos);
    EXPECT_TRUE(p.backend.Suspended());
  }
  {
    Program p;
    p.data.WritePreferences("10,55,3,7");
    Choose(p.backend, 'S', 'A');
    p.backend.PushKey(Key::Down);  // Totals
    p.backend.PushKey(Key::Enter);
    p.backend.PushKey(Key::Enter);
    EXPECT_EQ(testing::RunProgram(p.env), 0);
    // A transfer to another program also ends with 0; the recording process logs the exec instead
    // of replacing the test.
    EXPECT_EQ(p.process.execs, std::vector<std::string>{"hctotals"});
  }
}

TEST(EventLoop, AnEscapeRedrawsTheWholeDesktopAfterTheShell) {
  Program p;
  p.data.WritePreferences("10,55,3,7");
  // File, Shell runs one child process and comes back; the terminal must be resumed and the
  // desktop redrawn whole.
  Choose(p.backend, 'F', 'S');
  EXPECT_EQ(testing::RunProgram(p.env), std::nullopt);
  EXPECT_EQ(p.process.runs.size(), 1u);
  EXPECT_FALSE(p.backend.Suspended());
  EXPECT_EQ(p.backend.At(12, 40).ch, ui::kDesktopChar);
}

TEST(EventLoop, ThePullDownClosesBeforeAnOperationExceptForEntryAndEscapes) {
  // An open pull-down shows its top frame line on row 2; the windows of these
  // operations start lower.
  struct Case {
    char menu, item;
    bool stillOpen;
  };
  for (Case c : {Case{'O', 'P', false}, Case{'F', 'I', false}, Case{'R', 'T', false},
                 Case{'D', 'L', true}, Case{'D', 'c', true}, Case{'D', 'E', true}}) {
    Program p;
    p.data.WritePreferences("10,55,3,7");
    // Starts at the opposite of the expected answer, so a check action that never runs fails the
    // test.
    bool open = !c.stillOpen;
    Choose(p.backend, c.menu, c.item);
    // Row 2 holds a frame corner only while a pull-down is open.
    p.backend.PushAction([&] { open = Row(p.backend, 2).find("┌") != std::string::npos; });
    p.backend.PushKey(Key::Esc);  // ends the message, the dialog or the list
    EXPECT_EQ(testing::RunProgram(p.env), std::nullopt);
    EXPECT_EQ(open, c.stillOpen) << c.menu << c.item;
  }
}

TEST(Startup, StatusLinesSayWhatStoppedAnOperationWhollyAndFitLeftOfTheHint) {
  using Lines = std::vector<std::string>;
  // A one-line message is padded with a space on each side.
  EXPECT_EQ(StatusLines("nfl.db1: no such table"), Lines{" Stopped: nfl.db1: no such table "});
  // " Stopped: first " is 16 characters, so the second line is padded to 16 as well.
  EXPECT_EQ(StatusLines("first\nsecond line"), (Lines{" Stopped: first ", " second line    "}))
      << "one width, so that the lines make one box";
  // A cause at the end of a long message is not cut off.
  const std::string cause = "the file is locked by another program";
  // A 100-character run cannot fit on one line, yet the wrapped result must stay within the line
  // limit and still end with the cause.
  const Lines wrapped = StatusLines("database error:\n" + std::string(100, 'x') + " " + cause);
  ASSERT_LE(wrapped.size(), size_t(kStatusMaxLines));
  // No line is longer than kHelpHintCol - 2 characters, so the box fits left of the hint.
  for (const std::string& line : wrapped) EXPECT_LE(line.size(), size_t(kHelpHintCol - 2)) << line;
  std::string all;
  for (const std::string& line : wrapped) all += line;
  EXPECT_NE(all.find("locked by"), std::string::npos) << all;
  EXPECT_NE(wrapped.back().find("program"), std::string::npos) << wrapped.back();
  // Far too long: the last line says so.
  const Lines cut = StatusLines(std::string(1000, 'y'));
  EXPECT_EQ(cut.size(), size_t(kStatusMaxLines));
  EXPECT_NE(cut.back().find("..."), std::string::npos);
}

}  // namespace
}  // namespace tallyhawk::hcmain
