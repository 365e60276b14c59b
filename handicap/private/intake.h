// Start-up intake: the hand-off (Handicap.chn) and the preferences (PREFRNCE.nfl)
// turned into the run's starting state.
#pragma once

#include <filesystem>
#include <string>

#include "handicap/run_state.h"
#include "variant_policy.h"

namespace tallyhawk::handicap {

// Reads both files from `dataDir` into `state` (hand-off, AutoSelect, preferences,
// the four counters). A missing or malformed file, or a season or week item that is
// not a number, is a RunFailure that names the file and the item.
// A `given` hand-off stands in for Handicap.chn.
void ReadRunInputs(const std::filesystem::path& dataDir, const VariantPolicy& policy,
                   RunState& state, const store::Handoff* given = nullptr);

// The numeric value of a hand-off item, rounded to the nearest integer, halves to
// even. Blanks around the number are allowed; anything else is a RunFailure.
int HandoffNumber(const std::string& text, int item);

}  // namespace tallyhawk::handicap
