// A data folder for the handicappers' benchmarks: the invented league's seasons with
// their ratings computed as an import computes them (seeded, then recomputed from
// season 86, week 8), and the preferences of a new data folder.
#pragma once

#include <filesystem>

namespace tallyhawk::handicap {

// REQUIRES: `dir` exists and holds no databases. Throws std::runtime_error when the
// ratings cannot be computed.
void MakeRatedLeague(const std::filesystem::path& dir, int firstSeason, int lastSeason);

}  // namespace tallyhawk::handicap
