// The results of a run as one JSON object, for `tallyhawk handicap`. The keys are the
// run state's own names; docs/batch-json.md documents them for users' scripts.
#pragma once

#include <string>

#include "handicap/run_state.h"

namespace tallyhawk::handicap {

// "report", "no-game", "zero-defence" or "error".
const char* RunEndName(RunEnd end);

std::string BatchJson(const RunState& state);

}  // namespace tallyhawk::handicap
