#include "domain/betting.h"

#include <algorithm>
#include <cmath>

namespace tallyhawk::domain {

// In tenths of a unit (a win 10, a loss 11), so that whole records give exact sums:
// 20 - 1.1 x 10 in doubles is 8.999999999999998, in tenths 90 / 10 is 9.
double Units(double wins, double losses) { return (10 * wins - 11 * losses) / 10; }

std::optional<double> ReturnOnRisk(double wins, double losses) {
  const double risked = 11 * (wins + losses);
  if (risked <= 0) return std::nullopt;
  return (10 * wins - 11 * losses) / risked;
}

std::optional<double> BreakEvenZ(double wins, double losses) {
  const double n = wins + losses;
  if (n <= 0) return std::nullopt;
  const double standardError = std::sqrt(kBreakEvenRate * (1 - kBreakEvenRate) / n);
  return (wins / n - kBreakEvenRate) / standardError;
}

std::optional<double> BreakEvenP(double wins, double losses) {
  const std::optional<double> z = BreakEvenZ(wins, losses);
  if (!z) return std::nullopt;
  return 0.5 * std::erfc(*z / std::sqrt(2.0));
}

double BinomialP(int wins, int losses) {
  const int n = wins + losses;
  if (n <= 0 || wins <= 0) return 1;
  // Sum of the upper tail, each term in logarithms so that long records do not
  // overflow: C(n, k) p^k (1-p)^(n-k) for k = wins .. n.
  const double logP = std::log(kBreakEvenRate), logQ = std::log1p(-kBreakEvenRate);
  double tail = 0;
  for (int k = wins; k <= n; ++k) {
    const double logTerm = std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                           k * logP + (n - k) * logQ;
    tail += std::exp(logTerm);
  }
  return tail > 1 ? 1 : tail;
}

std::vector<double> HolmAdjusted(const std::vector<double>& ps, size_t trials) {
  trials = std::max(trials, ps.size());
  std::vector<size_t> order(ps.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ps[a] < ps[b]; });
  std::vector<double> adjusted(ps.size());
  double running = 0;
  for (size_t j = 0; j < order.size(); ++j) {
    running = std::max(running, std::min(1.0, static_cast<double>(trials - j) * ps[order[j]]));
    adjusted[order[j]] = running;
  }
  return adjusted;
}

BettingFigures Betting(double wins, double losses) {
  return {wins,
          losses,
          Units(wins, losses),
          ReturnOnRisk(wins, losses),
          BreakEvenZ(wins, losses),
          BreakEvenP(wins, losses)};
}

}  // namespace tallyhawk::domain
