// Random sequences of store operations checked step by step against a plain model
// (test_support/store_model.h, which the store's fuzz target drives too).
#include <gtest/gtest.h>

#include <random>

#include "test_support/store_model.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::store {
namespace {

class Randomised : public ::testing::TestWithParam<unsigned> {};

TEST_P(Randomised, CursorMatchesTheModel) {
  std::mt19937 rng(GetParam());
  tallyhawk::testing::TempFolder folder;
  tallyhawk::testing::StoreModelRun run(folder.path());
  const auto choose = [&](unsigned n) { return unsigned(rng() % n); };
  for (int step = 0; step < 1500; ++step) ASSERT_EQ(run.Step(choose), "");
  // What was written is what a fresh store reads back, in insertion order and by index.
  EXPECT_EQ(run.ReadBack(), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, Randomised, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace tallyhawk::store
