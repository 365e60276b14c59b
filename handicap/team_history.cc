#include "handicap/team_history.h"

namespace tallyhawk::handicap {

TeamHistory::TeamHistory(RunContext& run, Role role, const store::FixedText<17>& team, int season,
                         int week)
    : run_(run), role_(role), team_(team) {
  const bool visitor = role == Role::Visitor;
  run_.store.SetIndex(kGamesFile,
                      visitor ? store::kRecordByVisitorAndDate : store::kRecordByHomeAndDate);
  run_.store.SeekAtLeast(kGamesFile, {team.view(), season, week});
}

bool TeamHistory::StepBack(RoleGame& out) {
  run_.store.MovePrevious(kGamesFile);
  if (run_.store.AtBeginning(kGamesFile)) return false;
  run_.store.Retrieve(kGamesFile, record_);
  if (role_ == Role::Visitor) {
    if (!(record_.VISITOR == team_)) return false;
    out = {record_.VADJOFFENSE, record_.VADJDEFFENSE, record_.VOFFPWR, record_.VDEFFPWR};
  } else {
    if (!(record_.HOME == team_)) return false;
    out = {record_.HADJOFFENSE, record_.HADJDEFFENSE, record_.HOFFPWR, record_.HDEFFPWR};
  }
  return true;
}

}  // namespace tallyhawk::handicap
