#include "selection_flow.h"

#include "domain/calendar.h"
#include "domain/methods.h"
#include "escapes.h"
#include "group_picker.h"
#include "pickers.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kListTop = 2;
constexpr int kListRows = 4;
constexpr int kListWidth = 18;

// The weeks every multi-season run covers (its seasons are the data folder's setting).
const std::string kFirstWeek = domain::WeekText(domain::kFirstWeek);
const std::string kLastWeek = domain::WeekText(domain::kStandingsWeeks);

// What the group evaluation leaves in the first three preferences.
constexpr store::Preferences kEvaluationPreferences{99, 52, 5, 0};

int PickFromTwo(Session& session, int column, const char* first, const char* second, int help) {
  ui::FillSharedList(session.toolkit, {first, second});
  return session.toolkit.PickList(kListTop, column, kListRows, 1, kListWidth, 1, 2, help);
}

// Best or manual selections. False when the user cancelled the group picker, or
// cancelled this list before any mode was ever chosen (as after every return from a
// handicapper): there is no mode a run could use.
bool AskSelectionMode(Session& session) {
  // The pause keeps what the user types meanwhile: a quick Enter picks from the list.
  session.toolkit.Pause(ui::kSelectionPauseMs, screen::Toolkit::PauseKey::Kept);
  RunValues& v = session.values;
  switch (PickFromTwo(session, kTypeListColumnSelections, "Best Selections", "Manual Selections",
                      ui::kScreenSelectionModeHelp)) {
    case 1:
      v.selectionMode = store::kAutomatic;
      return true;
    case 2:
      v.selectionMode = PickGroup(session, "", v.handicapType);
      return !v.selectionMode.empty();
    default:
      return !v.selectionMode.empty();  // the previous selection mode stands
  }
}

// Season and week of the run. False when the user cancelled a picker.
bool AskSeasonAndWeek(Session& session, Choice choice) {
  RunValues& v = session.values;
  switch (choice) {
    case Choice::SelectionsForWeek:
      v.currentSeason = PickSeason(session.toolkit, session.settings.calendar.offered);
      if (v.currentSeason.empty()) return false;
      v.currentWeek = PickWeek(session.toolkit);
      if (v.currentWeek.empty()) return false;
      v.endSeason = v.currentSeason;
      v.endWeek = v.currentWeek;
      return true;
    case Choice::SelectionsForSeason:
      v.currentSeason = PickSeason(session.toolkit, session.settings.calendar.offered);
      if (v.currentSeason.empty()) return false;
      v.currentWeek = kFirstWeek;
      v.endWeek = kLastWeek;
      v.endSeason = v.currentSeason;
      return true;
    default:
      v.currentSeason = domain::SeasonText(session.settings.calendar.runs.first);
      v.endSeason = domain::SeasonText(session.settings.calendar.runs.last);
      v.currentWeek = kFirstWeek;
      v.endWeek = kLastWeek;
      return true;
  }
}

void SetEvaluationPreferences(const std::filesystem::path& dataDir) {
  store::Preferences p = store::ReadPreferences(dataDir);
  p.maxSelections = kEvaluationPreferences.maxSelections;
  p.minWinPercentage = kEvaluationPreferences.minWinPercentage;
  p.minGames = kEvaluationPreferences.minGames;
  store::WritePreferences(p, dataDir);
}

}  // namespace

bool AskHandicapType(Session& session, int column) {
  switch (PickFromTwo(session, column, "Sides", "Totals", ui::kScreenHandicapTypeHelp)) {
    case 1:
      session.values.handicapType = domain::kSides;
      return true;
    case 2:
      session.values.handicapType = domain::kTotals;
      return true;
    default:
      return false;  // the previous handicap type stands
  }
}

store::Handoff HandoffFor(const RunValues& v, bool allSeasons) {
  return store::Handoff{{v.currentSeason, v.endSeason, v.currentWeek, v.endWeek, v.matchupVisitor,
                         v.matchupHome, v.selectionMode, v.lastMethodType, v.lastMethodDescription,
                         allSeasons ? store::kScopeAll : store::kScopeWeek}};
}

After RunSelectionFlow(Session& session, Choice choice) {
  RunValues& v = session.values;
  const bool evaluation = choice == Choice::EvaluateGroup;

  AskHandicapType(session, evaluation ? kTypeListColumnEvaluation : kTypeListColumnSelections);
  // Cancelled before any type was ever chosen: no handicapper could run, so the user
  // is not asked for the rest of a run that cannot happen.
  if (v.handicapType.empty()) return After::MenuRedraw;
  if (evaluation) {
    v.selectionMode.clear();
    v.selectionMode = PickGroup(session, "", v.handicapType);
    if (v.selectionMode.empty()) return After::MenuRedraw;
  } else if (!AskSelectionMode(session)) {
    return After::MenuRedraw;
  }
  if (!AskSeasonAndWeek(session, choice)) return After::MenuRedraw;

  store::WriteHandoff(HandoffFor(v, evaluation), session.dataDir);
  if (evaluation) SetEvaluationPreferences(session.dataDir);

  return TransferControl(session,
                         v.handicapType == domain::kSides ? kSidesProgram : kTotalsProgram);
}

}  // namespace tallyhawk::hcmain
