// The two ways a run stops before its end, thrown from deep in the game loop and
// caught once, at the top of the run (engine.cc), where they become RunEnd values.
#pragma once

#include <stdexcept>
#include <string>

namespace tallyhawk::handicap {

// Something the run needs is missing or unreadable. The message says what is wrong
// and what to do about it; it is shown to the user as it stands.
class RunFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A team's latest defensive rating was 0: the run ends at once, without a report.
struct ZeroDefenceStop {};

}  // namespace tallyhawk::handicap
