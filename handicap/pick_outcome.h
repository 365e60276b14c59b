// A listed pick in words for a bettor: the side taken ("home", "visitor", "over",
// "under"), the result ("won", "lost", "push", or "not played" for a game still at 0
// to 0) and the units it won or lost at -110 (0 for a push or a game not played). The
// batch output and the selections report's explanation say a pick this way.
#pragma once

#include <string_view>

#include "handicap/run_state.h"

namespace tallyhawk::handicap {

struct PickOutcome {
  std::string_view side, result;
  double units = 0;
};
PickOutcome OutcomeOf(const GameSlot& slot, Variant variant);

}  // namespace tallyhawk::handicap
