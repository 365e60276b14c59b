// Whether the best of many groups beat not betting by more than searching alone
// would give: White's Reality Check and Hansen's test of superior predictive ability
// (SPA, consistent version), both from the stationary bootstrap of the groups'
// weekly units. The benchmark is not betting: 0 units every week.
#pragma once

#include <cstdint>
#include <vector>

namespace tallyhawk::handicap {

struct BootstrapSettings {
  int resamples = 1000;      // B
  double meanBlock = 4;      // mean length of a resampled block of weeks
  uint64_t seed = 20261213;  // the same search gives the same p
  int threads = 1;           // the p-values do not depend on it
};

struct SearchPValues {
  double realityCheck = 1, spa = 1;
};

// `units[g][t]` is group g's units in week t; every group has the same weeks. The
// resampled weeks are shared by all groups, as the test needs. Without a group or a
// week, both p-values are 1.
SearchPValues BootstrapPValues(const std::vector<std::vector<double>>& units,
                               const BootstrapSettings& settings = {});

}  // namespace tallyhawk::handicap
