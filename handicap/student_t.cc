#include "handicap/run_state.h"

namespace tallyhawk::handicap {

// Student's t, one-tailed test at the 0.10 level, by degrees of freedom.
// clang-format off
const std::array<double, 31> StudentT90 = {
    0,                                                                    // unused
    3.078, 1.886, 1.638, 1.533, 1.476, 1.440, 1.415, 1.397, 1.383, 1.372,  // 1-10
    1.363, 1.356, 1.350, 1.345, 1.341, 1.337, 1.333, 1.330, 1.328, 1.325,  // 11-20
    1.323, 1.321, 1.319, 1.318, 1.316, 1.315, 1.314, 1.313, 1.311,         // 21-29
    1.282,                                                                 // the limit
};
// clang-format on

}  // namespace tallyhawk::handicap
