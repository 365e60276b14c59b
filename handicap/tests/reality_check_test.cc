// The bootstrap p-values of a search on weekly units drawn to order: noise must look
// like noise, a planted edge must stand out.
#include "handicap/reality_check.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tallyhawk::handicap {
namespace {

// `groups` groups of `weeks` weeks of units around `edge` (the first group only)
// with a spread of about a three-pick week.
std::vector<std::vector<double>> WeeklyUnits(std::mt19937& rng, size_t groups, size_t weeks,
                                             double edge = 0) {
  std::normal_distribution<double> noise(0, 1.8);
  std::vector<std::vector<double>> units(groups, std::vector<double>(weeks));
  for (size_t g = 0; g < groups; ++g)
    for (double& u : units[g]) u = noise(rng) + (g == 0 ? edge : 0);
  return units;
}

TEST(RealityCheck, PureNoiseGivesRoughlyUniformPValues) {
  std::mt19937 rng(7);
  int below5 = 0, belowHalf = 0;
  constexpr int kSearches = 200;
  for (int s = 0; s < kSearches; ++s) {
    const SearchPValues p = BootstrapPValues(WeeklyUnits(rng, 10, 100));
    below5 += p.realityCheck < 0.05;
    belowHalf += p.realityCheck < 0.5;
    EXPECT_GE(p.spa, 0);
    EXPECT_LE(p.spa, 1);
  }
  EXPECT_LE(below5, kSearches * 7 / 100);
  // Not stuck near 1: about half the searches fall below one half.
  EXPECT_GT(belowHalf, kSearches * 30 / 100);
  EXPECT_LT(belowHalf, kSearches * 70 / 100);
}

TEST(RealityCheck, APlantedEdgeStandsOutOfTheNoise) {
  std::mt19937 rng(11);
  const SearchPValues p = BootstrapPValues(WeeklyUnits(rng, 30, 100, /*edge=*/1.0));
  EXPECT_LT(p.realityCheck, 0.01);
  EXPECT_LT(p.spa, 0.01);
}

TEST(RealityCheck, SameSearchSameSeedSamePValues) {
  std::mt19937 rng(3);
  const auto units = WeeklyUnits(rng, 5, 60, 0.3);
  const SearchPValues a = BootstrapPValues(units), b = BootstrapPValues(units);
  EXPECT_EQ(a.realityCheck, b.realityCheck);
  EXPECT_EQ(a.spa, b.spa);
  const SearchPValues twoThreads = BootstrapPValues(units, {.threads = 2});
  EXPECT_EQ(a.realityCheck, twoThreads.realityCheck);
  EXPECT_EQ(a.spa, twoThreads.spa);
  const SearchPValues other = BootstrapPValues(units, {.seed = 99});
  EXPECT_NE(a.realityCheck, other.realityCheck);  // the seed is what fixes them
}

TEST(RealityCheck, NothingToTestGivesOne) {
  EXPECT_EQ(BootstrapPValues({}).realityCheck, 1);
  EXPECT_EQ(BootstrapPValues({{}}).spa, 1);
  // Groups that never bet: no spread, no evidence.
  const SearchPValues idle = BootstrapPValues({std::vector<double>(50, 0.0)});
  EXPECT_EQ(idle.spa, 1);
}

}  // namespace
}  // namespace tallyhawk::handicap
