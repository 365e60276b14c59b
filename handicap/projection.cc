/*
 * Computes one group member's projection of the current game. The method is looked up by name,
 * once per run, into the RunContext maps. Each team's earlier games in its own role come from
 * RecentGames, and the result is written to MemberProjections[run.member]. The power method uses
 * only the two teams' latest power ratings. The score method averages adjusted scores over several
 * games and scales them by the opponent's latest ratings. The VariantPolicy joins the terms as a
 * margin or as a total.
 */
#include "projection.h"

#include <algorithm>
#include <string>

#include "domain/game_rules.h"
#include "run_failure.h"
#include "team_history.h"

namespace tallyhawk::handicap {
namespace {

// The method `name` of the method table open on `fileNumber`, read once per run.
template <class Method>
const Method& LookUpMethod(RunContext& run, std::map<std::string, Method, std::less<>>& cache,
                           int fileNumber, std::string_view index, std::string_view table,
                           std::string_view name) {
  // A cache hit returns without touching the store, so the table's index and position change only
  // on a miss.
  const std::string_view key = store::TrimRight(name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  run.store.SetIndex(fileNumber, index);
  run.store.SeekEqual(fileNumber, {key});
  if (run.store.AtEnd(fileNumber)) {
    throw RunFailure("The group " + std::string(store::TrimRight(run.state.handoff[store::HandoffItem::SelectionMode])) +
                     " names the method \"" + std::string(key) + "\", which is not in " +
                     std::string(table) + " of " + std::string(run.policy.methodDb) +
                     ". Add the method in hcmain, or remove it from the group.");
  }
  Method method;
  run.store.Retrieve(fileNumber, method);
  // The returned reference stays valid for the run, because std::map nodes do not move when later
  // methods are inserted.
  return cache.emplace(std::string(key), method).first->second;
}

template <class Method>
MethodLimits LimitsOf(const Method& m) {
  return {static_cast<double>(m.MINDEVIATIONLINE), static_cast<double>(m.MAXDEVIATIONLINE),
          static_cast<double>(m.MAXIMUMLINE), static_cast<double>(m.MINIMUMLINE)};
}

// A team's recent games in its role: up to n + 1 of them (at least one).
struct RecentSums {
  int count = 0;
  double offenceSum = 0, defenceSum = 0;
  RoleGame latest;
};

bool CollectRecent(RunContext& run, Role role, const store::FixedText<17>& team, int n,
                   RecentSums& out) {
  // Asks for GAMESTOCONSIDER + 1 games: 3 reads up to 4 games, and 0 or a negative value reads 1.
  const auto games = RecentGames(run, role, team, std::max(n, 0) + 1);
  if (games.empty()) return false;
  // Games come newest first, so the latest ratings are in front; count can end up below n + 1 when
  // the team has fewer games.
  out.latest = games.front();
  for (const RoleGame& game : games) {
    ++out.count;
    out.offenceSum += game.adjOffence;
    out.defenceSum += game.adjDefence;
  }
  return true;
}

using domain::kNeutralDefence;
using domain::kNeutralOffence;

}  // namespace

void MarkNoEarlierGame(RunContext& run) {
  GameSlot& slot = run.CurrentSlot();
  slot.HOMECOLOR = kColourNoPick;
  slot.VISITORCOLOR = kColourNoPick;
  slot.PROJECTION = kNoProjection;
  run.noEarlierGame = true;
}

MethodLimits ProjectPowerMethod(RunContext& run, std::string_view methodName) {
  const auto& method =
      LookUpMethod(run, run.powerMethods, kPowerFile, store::kPowerMethodByDescription,
                   store::kPowerDesignTable, methodName);
  const GameSlot& slot = run.CurrentSlot();
  // Only each team's latest game in its role counts.
  const auto visitorGames = RecentGames(run, Role::Visitor, slot.VISITOR, 1);
  const auto homeGames = RecentGames(run, Role::Home, slot.HOME, 1);
  // The limits are still returned when a team has no earlier game, so the caller can filter with
  // this method's limits.
  if (visitorGames.empty() || homeGames.empty()) {
    MarkNoEarlierGame(run);
    return LimitsOf(method);
  }
  const RoleGame& visitor = visitorGames.front();
  const RoleGame& home = homeGames.front();
  // Checked before the divisions by defPower below.
  if (visitor.defPower == 0 || home.defPower == 0) throw ZeroDefenceStop{};

  const double P = method.POINTSPERUNIT;
  // Offence ratings scale by POINTSPERUNIT and defence ratings are inverted. With POINTSPERUNIT
  // 10, home offPower 2 and defPower 4, the home terms are 20 and 2.5.
  PowerTerms terms{P * home.offPower, P * visitor.offPower, P / home.defPower,
                   P / visitor.defPower};
  // Only the visitor's terms are rescaled: offence by kNeutralOffence/kNeutralDefence, and defence
  // by the inverse.
  if (method.NEUTRALIZEPOWER == 1) {
    terms.visitorOffence = terms.visitorOffence * kNeutralOffence / kNeutralDefence;
    terms.visitorDefence = terms.visitorDefence * kNeutralDefence / kNeutralOffence;
  }
  // For an OFFVSDEFF outside 1 to 3 nothing is combined, and the member's projection stays as the
  // caller set it.
  if (auto projection = run.policy.combinePower(method.OFFVSDEFF, terms))
    run.state.MemberProjections[run.member] = *projection;
  return LimitsOf(method);
}

MethodLimits ProjectScoreMethod(RunContext& run, std::string_view methodName) {
  const auto& method =
      LookUpMethod(run, run.scoreMethods, kScoreFile, store::kScoreMethodByDescription,
                   store::kScoreDesignTable, methodName);
  const GameSlot& slot = run.CurrentSlot();
  const int n = method.GAMESTOCONSIDER;
  RecentSums visitor, home;
  if (!CollectRecent(run, Role::Visitor, slot.VISITOR, n, visitor) ||
      !CollectRecent(run, Role::Home, slot.HOME, n, home)) {
    MarkNoEarlierGame(run);
    return LimitsOf(method);
  }
  if (visitor.latest.defPower == 0 || home.latest.defPower == 0) throw ZeroDefenceStop{};

  // Each team's averages against the other team's latest ratings.
  const double homeOffenceTerm = home.offenceSum / (home.count * visitor.latest.defPower);
  const double visitorOffenceTerm = visitor.offenceSum / (visitor.count * home.latest.defPower);
  const double homeDefenceTerm = home.defenceSum / home.count * visitor.latest.offPower;
  const double visitorDefenceTerm = visitor.defenceSum / visitor.count * home.latest.offPower;

  // Argument order matters for the sides, where the terms are subtracted.
  const double offencePart = run.policy.joinScoreTerms(visitorOffenceTerm, homeOffenceTerm);
  const double defencePart = run.policy.joinScoreTerms(homeDefenceTerm, visitorDefenceTerm);
  run.state.MemberProjections[run.member] =
      CombineScoreParts(method.OFFVSDEFF, offencePart, defencePart);
  return LimitsOf(method);
}

double CombineScoreParts(int W, double offencePart, double defencePart) {
  switch (W) {
    case 1:
      return (defencePart + offencePart) / 2;
    case 2:
      return offencePart;
    case 3:
      return defencePart;
    default:
      // W is read as the offence percentage. With W 70, offence 10 and defence 20, the result is
      // 20 × 0.3 + 10 × 0.7 = 13.
      return defencePart * (1 - W / 100.0) + offencePart * W / 100;
  }
}

}  // namespace tallyhawk::handicap
