#include "handicapper_program.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation_report.h"
#include "report_screens.h"
#include "screen/toolkit.h"
#include "selections_report.h"
#include "ui/desktop.h"
#include "ui/messages.h"
#include "ui/progress.h"
#include "ui/screens.h"

namespace tallyhawk::handicap {
namespace {

using screen::Toolkit;

// Where the message of a failed run goes inside screen 81: white on red, as the screen.
constexpr ui::MessageSlot kRunFailedSlot{
    .row = 4, .col = 3, .width = 70, .lines = 7, .attr = 79, .markCut = true};

// Screen 81: what stopped the run and what to do, until a key.
void ShowRunFailed(Toolkit& tk, std::string_view message) {
  ui::ShowTimedMessage(tk, ui::kScreenRunFailed, ui::kUntilAKey, kRunFailedSlot, message);
}

// The run with its progress, then what its end calls for.
void RunAndReport(Toolkit& tk, const HandicapperProgram& program) {
  ui::ProgressWindow progress(tk);
  RunRequest request;
  request.variant = program.variant;
  request.dataDir = program.dataDir;
  // The held-out pass, as `tallyhawk handicap --held-out` asks for it, when the user's
  // settings ask for it and the run is one it can follow.
  request.heldOut = HeldOutBySettings(program.dataDir);
  request.progress = [&progress](int season, int week) {
    progress.Show(domain::SeasonNumberShown(season), week);
  };
  RunState run = program.engine(request);
  progress.Close();

  switch (run.ended) {
    case RunEnd::Report:
      if (run.SingleWeek()) {
        ShowSelectionsReport(tk, run);
      } else {
        ShowEvaluationReport(tk, run);
      }
      break;
    case RunEnd::NoGame:
      break;
    case RunEnd::ZeroDefence:
      ui::ShowTimedScreen(tk, ui::kScreenZeroDefence, ui::kUntilAKey);
      break;
    case RunEnd::Error:
      ShowRunFailed(tk, run.error);
      break;
  }
}

}  // namespace

const char* ProgramName(Variant v) { return v == Variant::Sides ? "hcsides1" : "hctotals"; }

int RunHandicapperProgram(const HandicapperProgram& program) {
  const char* name = ProgramName(program.variant);
  std::optional<Toolkit> tk;
  try {
    tk.emplace(program.backend, program.resourceDir);
    tk->Initialise();
    // The desktop pattern of the main program, so the hand-over does not flash.
    ui::FillDesktop(*tk);
  } catch (const std::exception& e) {
    program.backend.Suspend();
    program.errors << name << ": cannot set up the screen: " << e.what() << "\n"
                   << "Reinstall the programs' folder (Sports.HLP beside " << name
                   << "), then start hcintro again.\n";
    return 1;
  }

  try {
    RunAndReport(*tk, program);
  } catch (const std::exception& e) {
    // Nothing may keep the user from the way back: say what failed, then go back.
    try {
      ShowRunFailed(*tk, std::string("Unexpected failure: ") + e.what());
    } catch (const std::exception&) {
    }
  }

  tk->ReleaseMemory();
  try {
    program.process.Exec(kMainProgram);
  } catch (const screen::TransferError& e) {
    program.errors << name << ": cannot return to " << kMainProgram << ": " << e.what() << "\n"
                   << "Check that " << kMainProgram << " is in the programs' folder beside " << name
                   << ", then start it again.\n";
    return 1;
  }
  return 0;
}

}  // namespace tallyhawk::handicap
