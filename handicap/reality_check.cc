#include "handicap/reality_check.h"

#include <algorithm>
#include <cmath>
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

  std::vector<double> mean(groups);
  for (size_t g = 0; g < groups; ++g) {
    double sum = 0;
    for (double u : units[g]) sum += u;
    mean[g] = sum / static_cast<double>(n);
  }

  // Every group's mean in every resample, drawn once for both tests. The weeks are
  // drawn in order from the seed; the means are shared out among the threads.
  std::mt19937_64 rng(settings.seed);
  std::vector<size_t> weeks(static_cast<size_t>(B) * n);
  for (int b = 0; b < B; ++b) {
    std::span<size_t> resample(weeks.data() + b * n, n);
    Resample(rng, settings.meanBlock, resample);
  }
  std::vector<double> resampled(static_cast<size_t>(B) * groups);
  auto means = [&](int firstB, int endB) {
    for (int b = firstB; b < endB; ++b)
      for (size_t g = 0; g < groups; ++g) {
        const double* u = units[g].data();
        const size_t* w = weeks.data() + b * n;
        double sum = 0;
        for (size_t i = 0; i < n; ++i) sum += u[w[i]];
        resampled[b * groups + g] = sum / static_cast<double>(n);
      }
  };
  const int threads = std::clamp(settings.threads, 1, B);
  {
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t)
      helpers.emplace_back(means, B * t / threads, B * (t + 1) / threads);
    means(0, B / threads);
  }

  const double rootN = std::sqrt(static_cast<double>(n));
  // The spread of each group's sqrt(n) x mean, from the resamples.
  std::vector<double> omega(groups);
  for (size_t g = 0; g < groups; ++g) {
    double sum = 0, squares = 0;
    for (int b = 0; b < B; ++b) {
      const double d = resampled[b * groups + g] - mean[g];
      sum += d;
      squares += d * d;
    }
    const double variance = squares / B - (sum / B) * (sum / B);
    omega[g] = rootN * std::sqrt(std::max(variance, 0.0));
  }

  // Reality Check: the best mean against the resampled best, every group centred.
  double best = -INFINITY;
  for (size_t g = 0; g < groups; ++g) best = std::max(best, rootN * mean[g]);
  // SPA: studentized, and a group far below 0 is left uncentred so that a poor
  // group cannot make the best one look lucky (the consistent threshold).
  const double threshold =
      -std::sqrt(2 * std::log(std::log(std::max(static_cast<double>(n), 3.0))));
  double studentized = 0;
  std::vector<double> centre(groups);
  for (size_t g = 0; g < groups; ++g) {
    if (omega[g] <= 0) continue;  // a group without spread says nothing
    const double t = rootN * mean[g] / omega[g];
    studentized = std::max(studentized, t);
    centre[g] = t >= threshold ? mean[g] : 0;
  }

  int rcAbove = 0, spaAbove = 0;
  for (int b = 0; b < B; ++b) {
    double rc = -INFINITY, spa = 0;
    for (size_t g = 0; g < groups; ++g) {
      const double m = resampled[b * groups + g];
      rc = std::max(rc, rootN * (m - mean[g]));
      if (omega[g] > 0) spa = std::max(spa, rootN * (m - centre[g]) / omega[g]);
    }
    rcAbove += rc >= best;
    spaAbove += spa >= studentized;
  }
  return {static_cast<double>(rcAbove) / B, static_cast<double>(spaAbove) / B};
}

}  // namespace tallyhawk::handicap
