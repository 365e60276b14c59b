// The body of the two handicapper programs: the terminal, the real engine and the
// real transfer of control around RunHandicapperProgram.
#pragma once

#include "handicap/run_state.h"

namespace tallyhawk::handicap {

// Runs the handicapper of `variant` on the data folder that is the current directory;
// returns the process's exit code when the way back to hcmain failed.
int HandicapperMain(Variant variant);

}  // namespace tallyhawk::handicap
