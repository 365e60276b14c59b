#include "handicap/reality_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <thread>

namespace tallyhawk::handicap {
namespace {

// A uniform draw in [0, 1) from the engine's own bits, the same on every library.
double Uniform(std::mt19937_64& rng) { return static_cast<double>(rng() >> 11) * 0x1.0p-53; }

// The weeks of one stationary-bootstrap resample (Politis and Romano): blocks that
// start anywhere, wrap around the end, and have geometric lengths of mean `meanBlock`.
void Resample(std::mt19937_64& rng, double meanBlock, std::span<size_t> weeks) {
  const size_t n = weeks.size();
  const double newBlock = 1 / std::max(meanBlock, 1.0);
  size_t t = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 || Uniform(rng) < newBlock)
      t = static_cast<size_t>(Uniform(rng) * static_cast<double>(n));
    else
      t = (t + 1) % n;
    weeks[i] = t;
  }
}

}  // namespace

SearchPValues BootstrapPValues(const std::vector<std::vector<double>>& units,
                               const BootstrapSettings& settings) {
  const size_t groups = units.size();
  const size_t n = groups ? units[0].size() : 0;
  const int B = settings.resamples;
  if (groups == 0 || n == 0 || B < 1) return {};

  // The weeks of every resample, drawn once, in order from the seed, for both tests.
  std::mt19937_64 rng(settings.seed);
  std::vector<size_t> drawn(n);
  std::vector<uint32_t> weeks(static_cast<size_t>(B) * n);
  for (int b = 0; b < B; ++b) {
    Resample(rng, settings.meanBlock, drawn);
    std::copy(drawn.begin(), drawn.end(), weeks.begin() + b * n);
  }

  // Group by group, each group's weeks stay in the cache while its B resampled means
  // are taken; what the tests need of every resample is the maximum over the groups,
  // kept per thread and joined at the end (a maximum does not depend on the order).
  const double rootN = std::sqrt(static_cast<double>(n));
  // SPA leaves a group far below 0 uncentred, so that a poor group cannot make the best
  // one look lucky (the consistent threshold).
  const double threshold =
      -std::sqrt(2 * std::log(std::log(std::max(static_cast<double>(n), 3.0))));
  struct Maxima {
    double best = -INFINITY, studentized = 0;  // observed: Reality Check, SPA
    std::vector<double> rc, spa;               // per resample
  };
  auto run = [&](size_t firstGroup, size_t endGroup, Maxima& out) {
    out.rc.assign(B, -INFINITY);
    out.spa.assign(B, 0);
    // Four groups at a time share each resample's weeks: four sums run side by side,
    // each added in the order of the weeks drawn, as one group alone would be.
    constexpr size_t kSideBySide = 4;
    std::vector<double> block(kSideBySide * B);
    for (size_t first = firstGroup; first < endGroup; first += kSideBySide) {
      const size_t count = std::min(kSideBySide, endGroup - first);
      const double* u[kSideBySide];
      for (size_t k = 0; k < kSideBySide; ++k) u[k] = units[first + std::min(k, count - 1)].data();
      for (int b = 0; b < B; ++b) {
        const uint32_t* w = weeks.data() + b * n;
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (size_t i = 0; i < n; ++i) {
          const uint32_t t = w[i];
          s0 += u[0][t];
          s1 += u[1][t];
          s2 += u[2][t];
          s3 += u[3][t];
        }
        block[0 * B + b] = s0 / static_cast<double>(n);
        block[1 * B + b] = s1 / static_cast<double>(n);
        block[2 * B + b] = s2 / static_cast<double>(n);
        block[3 * B + b] = s3 / static_cast<double>(n);
      }
      for (size_t k = 0; k < count; ++k) {
        const double* resampled = block.data() + k * B;
        double total = 0;
        for (size_t i = 0; i < n; ++i) total += u[k][i];
        const double mean = total / static_cast<double>(n);
        // The spread of the group's sqrt(n) x mean, from the resamples.
        double sum = 0, squares = 0;
        for (int b = 0; b < B; ++b) {
          const double d = resampled[b] - mean;
          sum += d;
          squares += d * d;
        }
        const double variance = squares / B - (sum / B) * (sum / B);
        const double omega = rootN * std::sqrt(std::max(variance, 0.0));

        // Reality Check: the best mean against the resampled best, every group centred.
        out.best = std::max(out.best, rootN * mean);
        for (int b = 0; b < B; ++b) out.rc[b] = std::max(out.rc[b], rootN * (resampled[b] - mean));
        // SPA: studentized; a group without spread says nothing.
        if (omega <= 0) continue;
        const double t = rootN * mean / omega;
        out.studentized = std::max(out.studentized, t);
        const double centre = t >= threshold ? mean : 0;
        for (int b = 0; b < B; ++b)
          out.spa[b] = std::max(out.spa[b], rootN * (resampled[b] - centre) / omega);
      }
    }
  };
  const size_t threads = std::clamp<size_t>(settings.threads, 1, groups);
  std::vector<Maxima> parts(threads);
  {
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < threads; ++t)
      helpers.emplace_back(run, groups * t / threads, groups * (t + 1) / threads,
                           std::ref(parts[t]));
    run(0, groups / threads, parts[0]);
  }
  Maxima all = std::move(parts[0]);
  for (size_t t = 1; t < threads; ++t) {
    all.best = std::max(all.best, parts[t].best);
    all.studentized = std::max(all.studentized, parts[t].studentized);
    for (int b = 0; b < B; ++b) {
      all.rc[b] = std::max(all.rc[b], parts[t].rc[b]);
      all.spa[b] = std::max(all.spa[b], parts[t].spa[b]);
    }
  }

  int rcAbove = 0, spaAbove = 0;
  for (int b = 0; b < B; ++b) {
    rcAbove += all.rc[b] >= all.best;
    spaAbove += all.spa[b] >= all.studentized;
  }
  return {static_cast<double>(rcAbove) / B, static_cast<double>(spaAbove) / B};
}

}  // namespace tallyhawk::handicap
