// One handicapper program from start to the way back: the progress screen while the
// engine runs, then the report the run calls for (or the message of an early end),
// then the terminal released and hcmain started in this program's place.
// hcsides1 and hctotals are this with their variant.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>

#include "handicap/engine.h"
#include "handicap/run_state.h"
#include "screen/backend.h"
#include "screen/process.h"

namespace tallyhawk::handicap {

using EngineFunction = std::function<RunState(const RunRequest&)>;

struct HandicapperProgram {
  Variant variant = Variant::Sides;
  screen::Backend& backend;
  screen::Process& process;
  std::filesystem::path resourceDir;  // Sports.HLP (the programs' folder)
  std::filesystem::path dataDir = ".";
  std::ostream& errors;  // messages after the terminal has been released
  EngineFunction engine = RunHandicapper;
};

// Runs the program. Always ends by starting hcmain through `process`; returns only
// when that start failed (1, after a message on `errors`) or when `process` returned
// instead of replacing the program (0, tests). A missing screen library also ends
// with 1 and a message, the terminal restored.
int RunHandicapperProgram(const HandicapperProgram& program);

// The program names, as the messages and the way back use them.
const char* ProgramName(Variant v);
inline constexpr const char* kMainProgram = "hcmain";

}  // namespace tallyhawk::handicap
