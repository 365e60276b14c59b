/*
 * Runs the handicapper program end to end against a scripted screen back-end and a process that
 * records hand-overs instead of performing them. Each test builds a ProgramRun and passes Run an
 * engine function that returns a prepared RunState with a chosen ending. It then checks the exit
 * code, the programs passed to Exec, whether the back-end was suspended at that moment, the
 * captured screen texts and the error stream. Capture must be called before Run, because it queues
 * an action in the back-end's script that snapshots the screen when the program reaches it.
 */
#include "handicapper_program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "handicap/report/tests/report_test_support.h"
#include "screen/scripted_backend.h"

namespace tallyhawk::handicap {
namespace {

using screen::Key;

// Records the programs this program hands over to instead of starting them.
class RecordingProcess : public screen::Process {
 public:
  // When set, Exec still records the program, then throws TransferError so the program sees a
  // failed hand-over.
  bool failExec = false;
  std::vector<std::string> execs;
  // Taken from the back-end's Suspended state during each Exec; it stays false if no back-end is
  // attached.
  bool terminalReleasedAtExec = false;
  // Not owned: ProgramRun's constructor points it at its own back-end, so a copied ProgramRun
  // would still point at the original's.
  const screen::ScriptedBackend* backend = nullptr;

  void Exec(std::string_view program) override {
    execs.emplace_back(program);
    terminalReleasedAtExec = backend && backend->Suspended();
    if (failExec) throw screen::TransferError("hcmain: No such file or directory");
  }
  int Run(const std::vector<std::string>&) override { return -1; }
};

struct ProgramRun {
  screen::ScriptedBackend backend;
  RecordingProcess process;
  std::ostringstream errors;
  std::vector<std::string> seen;  // screen texts captured along the way

  ProgramRun() { process.backend = &backend; }
  // resourceDir defaults to the build's binary directory; the missing-screen-library test passes a
  // directory that does not exist so that set-up fails.
  int Run(Variant v, EngineFunction engine, std::string resourceDir = TALLYHAWK_BIN_DIR) {
    HandicapperProgram program{v, backend, process, resourceDir, ".", errors, std::move(engine)};
    return RunHandicapperProgram(program);
  }
  void Capture() {
    // The snapshot is taken when the program reaches this point of the back-end's script, before
    // any key queued afterwards is read.
    backend.PushAction([this] { seen.push_back(backend.Text()); });
  }
  bool Saw(const std::string& text) const {
    for (const auto& s : seen) {
      if (s.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// The returned engine ignores the request. It is mutable because on every call it writes the
// ending and the error text into its own copy of run, whatever the ending is.
EngineFunction EndingWith(RunEnd end, RunState run = testing::SingleWeekRun(Variant::Sides)) {
  return [end, run](const RunRequest&) mutable {
    run.ended = end;
    run.error = "Handicap.chn is missing: choose the selections again from the main menu.";
    return run;
  };
}

TEST(HandicapperProgram, EveryEndingReturnsToTheMainProgram) {
  struct Case {
    const char* name;
    RunEnd end;
    RunState run;
    const char* shown;  // a text of the screen the ending shows, or "" for none
  } cases[] = {
      {"selections", RunEnd::Report, testing::SingleWeekRun(Variant::Sides), "Selections"},
      {"evaluation", RunEnd::Report, testing::AllSeasonsRun(Variant::Sides), "Evaluation"},
      {"no game", RunEnd::NoGame, testing::SingleWeekRun(Variant::Sides), ""},
      {"zero defence", RunEnd::ZeroDefence, testing::SingleWeekRun(Variant::Sides),
       "defensive power rating of 0"},
      {"error", RunEnd::Error, testing::SingleWeekRun(Variant::Sides), "Handicap.chn is missing"},
  };
  // Every case uses a fresh ProgramRun with a single Esc queued to leave whatever screen the
  // ending shows. Each must exit 0, hand over once to hcmain with the terminal already suspended,
  // and write nothing to the error stream.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun p;
    p.Capture();
    p.backend.PushKey(Key::Esc);
    EXPECT_EQ(p.Run(Variant::Sides, EndingWith(c.end, c.run)), 0);
    p.seen.push_back(p.backend.Text());  // the last frame shown before the hand-over
    EXPECT_EQ(p.process.execs, std::vector<std::string>{"hcmain"});
    EXPECT_TRUE(p.process.terminalReleasedAtExec);
    // An empty shown text means the ending draws no report or error screen at all.
    if (*c.shown) {
      EXPECT_TRUE(p.Saw(c.shown)) << p.seen.front();
    } else {
      EXPECT_FALSE(p.Saw("Selections") || p.Saw("Evaluation") || p.Saw("could not run"));
    }
    EXPECT_EQ(p.errors.str(), "");
  }
}

// Where `text` stands on the screen in colour `attr`: (row, col), or (0, 0).
std::pair<int, int> Find(const screen::ScriptedBackend& b, const std::string& text, int attr) {
  // Scans rows, then columns, so the topmost, leftmost match wins. Columns stop where the text
  // would run past kCols; a three-character text, for example, is tried no further right than
  // kCols - 2.
  for (int row = 1; row <= screen::kRows; ++row) {
    for (int col = 1; col + static_cast<int>(text.size()) - 1 <= screen::kCols; ++col) {
      bool match = true;
      for (size_t i = 0; i < text.size() && match; ++i) {
        screen::Cell cell = b.At(row, col + static_cast<int>(i));
        // Both sides are compared as uint8_t so that characters above 127 match the stored byte; a
        // match also needs the same attribute.
        match = cell.ch == static_cast<uint8_t>(text[i]) && cell.attr == attr;
      }
      if (match) return {row, col};
    }
  }
  return {0, 0};
}

TEST(HandicapperProgram, ProgressShowsSeasonAndWeekOnTheProgressScreen) {
  ProgramRun p;
  auto engine = [&](const RunRequest& request) {
    EXPECT_EQ(request.variant, Variant::Totals);
    request.progress(86, 12);
    // The season at row 3 and the week at row 5 of screen 19, in the same column.
    auto [row, col] = Find(p.backend, " 86", 47);
    EXPECT_GT(row, 0) << p.backend.Text();
    EXPECT_EQ(Find(p.backend, " 12", 47), std::make_pair(row + 2, col));
    request.progress(91, 3);
    EXPECT_EQ(Find(p.backend, " 91", 47), std::make_pair(row, col));
    EXPECT_EQ(Find(p.backend, " 3", 47), std::make_pair(row + 2, col));
    // The week's three cells were blanked first: nothing of "12" stays.
    EXPECT_EQ(p.backend.At(row + 2, col + 2).ch, ' ');
    EXPECT_EQ(p.backend.At(row + 2, col + 2).attr, 46);
    RunState run = testing::SingleWeekRun(Variant::Totals);
    run.ended = RunEnd::NoGame;
    return run;
  };
  EXPECT_EQ(p.Run(Variant::Totals, engine), 0);
  EXPECT_EQ(p.process.execs, std::vector<std::string>{"hcmain"});
}

TEST(HandicapperProgram, ALongErrorIsWrappedAndMarkedWhereItIsCut) {
  ProgramRun p;
  std::string message = "Start";
  // Builds an 855-character message: "Start" plus 10 six-character, 90 seven-character and 20
  // eight-character words.
  for (int i = 0; i < 120; ++i) message += " word" + std::to_string(i);
  p.Capture();
  EXPECT_EQ(p.Run(Variant::Sides,
                  [&](const RunRequest&) {
                    RunState run;
                    run.ended = RunEnd::Error;
                    run.error = message;
                    return run;
                  }),
            0);
  ASSERT_FALSE(p.seen.empty());
  const std::string& shown = p.seen.front();
  EXPECT_NE(shown.find("Start word0 word1"), std::string::npos) << shown;
  EXPECT_NE(shown.find("..."), std::string::npos) << shown;
  EXPECT_EQ(shown.find("word119"), std::string::npos);
  EXPECT_EQ(p.process.execs, std::vector<std::string>{"hcmain"});
}

TEST(HandicapperProgram, AFailedReturnRestoresTheTerminalAndSaysWhy) {
  ProgramRun p;
  p.process.failExec = true;
  // Exit code 1 reports the failed hand-over, and the terminal was still released before Exec was
  // tried.
  EXPECT_EQ(p.Run(Variant::Totals, EndingWith(RunEnd::NoGame)), 1);
  EXPECT_TRUE(p.process.terminalReleasedAtExec);
  EXPECT_NE(p.errors.str().find("hctotals: cannot return to hcmain"), std::string::npos);
  EXPECT_NE(p.errors.str().find("No such file"), std::string::npos);
}

TEST(HandicapperProgram, AMissingScreenLibraryEndsWithAMessage) {
  ProgramRun p;
  bool ran = false;
  EXPECT_EQ(p.Run(
                Variant::Sides,
                [&](const RunRequest&) {
                  ran = true;
                  return RunState{};
                },
                "/nonexistent"),
            1);
  // The engine must not run when the screen cannot be set up, and the back-end is left suspended.
  EXPECT_FALSE(ran);
  EXPECT_TRUE(p.backend.Suspended());
  EXPECT_NE(p.errors.str().find("hcsides1: cannot set up the screen"), std::string::npos);
}

}  // namespace
}  // namespace tallyhawk::handicap
