/*
 * Lets the user pick a season, a week or a team from the toolkit's shared list and returns the
 * choice as text, with empty meaning cancelled. Season and week go through PickWithForm, which
 * fills the shared list, shows a form whose choice field indexes it, and maps the accepted index
 * back to an entry. PickTeam picks in two steps: a letter from A to Z, then one of the
 * Initialrating teams whose shown name starts with that letter. PickSeasonThenWeek stores both
 * picks in the session's run values and stops at the first cancel.
 */
#include "pickers.h"

#include <algorithm>
#include <cmath>

#include "domain/calendar.h"
#include "domain/franchises.h"
#include "store/table_guard.h"
#include "store/tables.h"
#include "ui/form_dialog.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kTeamFile = 5;

// A form over the shared list: its choice field is bound to `choice`. Enter accepts,
// Esc cancels, F1 shows the form's help; the form's own buttons may set the state.
std::string PickWithForm(screen::Toolkit& toolkit, int screenNumber, int form,
                         std::string_view choiceField, const std::vector<std::string>& entries) {
  ui::FillSharedList(toolkit, entries);
  // The form's choice field starts on the first entry, and the form writes the user's choice back
  // through the pointer bound in LoadForm.
  int16_t choice = 1;
  int state = screen::kFormWorking;
  toolkit.ShowScreen(screenNumber);
  toolkit.LoadForm(form, {{choiceField, &choice}}, &state);
  toolkit.FormDraw();
  const bool accepted =
      ui::RunFormLoop(toolkit, state, [&toolkit] { toolkit.FormActivate(screen::kHelpItem); });
  std::string picked;
  // A cancel, or a choice outside 1..entries.size(), leaves `picked` empty. For example, with 3
  // entries a choice of 0 or 4 returns "" just as Esc does.
  if (accepted && choice >= 1 && static_cast<size_t>(choice) <= entries.size())
    picked = entries[static_cast<size_t>(choice) - 1];
  // The window is closed on both the accepted and the cancelled path.
  toolkit.CloseWindow();
  return picked;
}

// A team of the picker: the name it is shown under and the name stored.
struct PickableTeam {
  std::string shown;
  std::string stored;
};

// The teams of Initialrating whose shown name begins with `letter`, in the order of
// their shown names (a renamed franchise is listed under its new initial).
std::vector<PickableTeam> TeamsBeginningWith(store::RecordStore& store, const std::string& letter,
                                             TeamNamesShown shown) {
  std::vector<PickableTeam> teams;
  store::TableGuard table(store, kTeamFile, store::kSidesDb, store::kInitialratingTable,
                          store::TeamRecord::kLayout);
  store.SetIndex(kTeamFile, store::kInitialPowerByName);
  store::TeamRecord team;
  for (; !store.AtEnd(kTeamFile); store.MoveNext(kTeamFile)) {
    store.Retrieve(kTeamFile, team);
    const std::string_view stored = team.TEAMNAME.trimmed();
    const std::string name = domain::ShownTeamName(stored, shown.season, shown.naming);
    // The letter is matched against the shown name, not the stored one, so the shown name depends
    // on the season and naming in `shown`.
    if (name.starts_with(letter)) teams.push_back({name, std::string(stored)});
  }
  // The table is scanned in its index order, so the matches are sorted again here by the name the
  // user will see.
  std::sort(teams.begin(), teams.end(),
            [](const PickableTeam& a, const PickableTeam& b) { return a.shown < b.shown; });
  // The list is cut to what the shared list holds after sorting, so any names past that count, the
  // alphabetically last ones, are not offered.
  if (teams.size() > ui::kSharedListEntries) teams.resize(ui::kSharedListEntries);
  return teams;
}

}  // namespace

// Newest season first: offered {first 95, last 97} gives the shown forms of 97, 96 and 95, and the
// list is empty when last is below first.
std::vector<std::string> SeasonList(domain::SeasonSpan offered) {
  std::vector<std::string> seasons;
  for (int s = offered.last; s >= offered.first; --s) seasons.push_back(domain::SeasonShown(s));
  return seasons;
}

std::vector<std::string> WeekList() {
  std::vector<std::string> weeks;
  for (int w = domain::kFirstWeek; w <= domain::kWeeksInSeason; ++w)
    weeks.push_back(domain::WeekText(w));
  return weeks;
}

std::string PickSeason(screen::Toolkit& toolkit, domain::SeasonSpan offered) {
  const std::string shown = PickWithForm(toolkit, ui::kScreenSeasonPicker, ui::kFormSeasonPicker,
                                         "season", SeasonList(offered));
  if (shown.empty()) return shown;
  // The picked entry is in its shown form, so it is parsed to a number, turned back into a season
  // and returned as that season's text.
  return domain::SeasonText(domain::SeasonFromShown(std::stoi(shown)));
}

std::string PickWeek(screen::Toolkit& toolkit) {
  return PickWithForm(toolkit, ui::kScreenWeekPicker, ui::kFormWeekPicker, "week", WeekList());
}

// Returns false when either pick is cancelled, and the season is picked first, so currentSeason
// may already be set when the week is cancelled.
bool PickSeasonThenWeek(Session& session) {
  RunValues& v = session.values;
  v.currentSeason = PickSeason(session.toolkit, session.settings.calendar.offered);
  if (v.currentSeason.empty()) return false;
  v.currentWeek = PickWeek(session.toolkit);
  return !v.currentWeek.empty();
}

TeamListShape TeamListShapeFor(int names) {
  TeamListShape shape;
  // One column per six names, rounded up after adding one. For 13 names that is 19/6 = 3 columns
  // and lrint(4.33) = 4 rows. For 9 names it is 2 columns and lrint(4.5) = 4 rows.
  shape.columns = (names + 6) / 6;
  shape.rows =
      static_cast<int>(std::lrint(static_cast<double>(names) / shape.columns));  // halves to even
  return shape;
}

std::string PickTeam(screen::Toolkit& toolkit, store::RecordStore& store, TeamNamesShown shown) {
  std::vector<std::string> letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
  ui::FillSharedList(toolkit, letters);
  constexpr int kTop = 6, kLeft = 4;
  int picked = toolkit.PickList(kTop, kLeft, 8, 5, 4, 1, static_cast<int>(letters.size()));
  // Any index outside the 26 letters counts as a cancel.
  if (picked < 1 || static_cast<size_t>(picked) > letters.size()) return {};

  const std::vector<PickableTeam> teams =
      TeamsBeginningWith(store, letters[static_cast<size_t>(picked) - 1], shown);
  // A letter with no team returns empty, the same result as a cancel.
  if (teams.empty()) return {};
  std::vector<std::string> names;
  for (const PickableTeam& t : teams) names.push_back(t.shown);
  ui::FillSharedList(toolkit, names);
  TeamListShape shape = TeamListShapeFor(static_cast<int>(names.size()));
  picked = toolkit.PickList(kTop, kLeft, shape.rows + 3, shape.columns, 15, 1,
                            static_cast<int>(names.size()));
  if (picked < 1 || static_cast<size_t>(picked) > names.size()) return {};
  // The caller gets the stored name, which is what the games table is keyed on, not the name shown
  // in the list.
  return teams[static_cast<size_t>(picked) - 1].stored;
}

}  // namespace tallyhawk::hcmain
