// The figures a bettor judges a record by: net units and return on investment at the
// usual price of -110 (risk 1.1 to win 1), and how far the win rate stands above the
// rate that only breaks even at that price (11 in 21, 52.38%). Every report, the batch
// output and the week standings' significance read them here.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace tallyhawk::domain {

// -110: a loss costs 1.1 units, a win earns 1.
inline constexpr double kRiskPerWin = 1.1;
// The win rate at which -110 breaks even: W = 1.1 L, so W / (W + L) = 11 / 21.
inline constexpr double kBreakEvenRate = 11.0 / 21.0;

// Net units of W wins and L losses: W - 1.1 L.
double Units(double wins, double losses);

// Return on the amount risked: (W - 1.1 L) / (1.1 (W + L)). Nothing without a graded pick.
std::optional<double> ReturnOnRisk(double wins, double losses);

// The win rate's distance above the break-even rate in standard errors (the normal
// approximation of the binomial), and its one-sided p: the chance of a rate at least
// this high from a bettor who only breaks even. Nothing without a graded pick.
std::optional<double> BreakEvenZ(double wins, double losses);
std::optional<double> BreakEvenP(double wins, double losses);

// The exact one-sided binomial p of at least `wins` wins in `wins + losses` picks at the
// break-even rate. 1 without a graded pick.
double BinomialP(int wins, int losses);

// Holm's step-down adjustment of p-values for `trials` tests (at least ps.size(); the
// tests whose p is not given count as larger than every given one). The k-th smallest
// of the given p becomes the largest of min(1, (trials - j + 1) p_(j)) for j <= k.
// Returned in the order given.
std::vector<double> HolmAdjusted(const std::vector<double>& ps, size_t trials);

// Every figure of one record at once.
struct BettingFigures {
  double wins = 0, losses = 0;
  double units = 0;
  std::optional<double> roi, z, p;
};
BettingFigures Betting(double wins, double losses);

}  // namespace tallyhawk::domain
