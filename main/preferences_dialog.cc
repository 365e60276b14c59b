/*
 * Runs the preferences dialog, one form that edits both the stored preferences record and the
 * domain settings. FieldsOf turns the settings into form fields, with seasons shown as full years,
 * and SettingsOf checks and turns edited fields back, returning nothing for any invalid value. The
 * form accepts only when both PreferencesValid and SettingsOf pass. On accept the preferences are
 * always written and the settings only when they differ from those read at the start, and both are
 * copied into the session.
 */
#include "preferences_dialog.h"

#include "domain/calendar.h"
#include "store/fixed_text.h"
#include "ui/form_dialog.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {
namespace {

// Seasons are held as the year minus this base, so 1995 is season 95 and FieldsOf shows it as 1995
// again.
constexpr int kYearBase = 1900;

std::optional<domain::SeasonSpan> SpanOf(int firstYear, int lastYear) {
  const domain::SeasonSpan span{firstYear - kYearBase, lastYear - kYearBase};
  // Any non-empty problem text from SpanProblem rejects the span.
  if (!domain::SpanProblem(span).empty()) return std::nullopt;
  return span;
}

}  // namespace

// Only the selection count and minimum games are checked, and both must be at least 1.
bool PreferencesValid(const store::Preferences& p) { return p.maxSelections > 0 && p.minGames > 0; }

// A missing maxAdjustedP is shown as 0, and SettingsOf reads 0 back as missing.
SettingsFields FieldsOf(const domain::Settings& s) {
  return {s.calendar.offered.first + kYearBase,
          s.calendar.offered.last + kYearBase,
          s.calendar.runs.first + kYearBase,
          s.calendar.runs.last + kYearBase,
          s.teamNaming == domain::TeamNaming::Today ? "today" : "season",
          s.maxAdjustedP.value_or(0),
          s.heldOut ? "yes" : "no"};
}

// Text fields are compared after trimming right, so "today" followed by blanks is accepted.
std::optional<domain::Settings> SettingsOf(const SettingsFields& f) {
  domain::Settings s;
  const auto offered = SpanOf(f.firstOffered, f.lastOffered);
  const auto runs = SpanOf(f.firstRun, f.lastRun);
  const std::string_view names = store::TrimRight(f.teamNames);
  if (!offered || !runs || (names != "season" && names != "today")) return std::nullopt;
  // Written as a negated range test, so a NaN value is refused along with values below 0 or above
  // 1.
  if (!(f.maxAdjustedP >= 0 && f.maxAdjustedP <= 1)) return std::nullopt;
  if (f.maxAdjustedP > 0) s.maxAdjustedP = f.maxAdjustedP;
  const std::string_view heldOut = store::TrimRight(f.heldOut);
  if (heldOut != "yes" && heldOut != "no") return std::nullopt;
  s.heldOut = heldOut == "yes";
  s.calendar = {*offered, *runs};
  s.teamNaming = names == "today" ? domain::TeamNaming::Today : domain::TeamNaming::OfTheSeason;
  return s;
}

void RunPreferencesDialog(Session& session) {
  screen::Toolkit& tk = session.toolkit;
  tk.ShowScreen(ui::kScreenPreferences);
  store::Preferences p = store::ReadPreferences(session.dataDir);
  // The settings as the file holds them now (another program may have changed them).
  const domain::Settings before = domain::ReadSettings(session.dataDir);
  SettingsFields f = FieldsOf(before);
  int state = screen::kFormWorking;
  tk.LoadForm(ui::kFormPreferences,
              {{"selections", &p.maxSelections},
               {"win percentage", &p.minWinPercentage},
               {"games", &p.minGames},
               {"adjusted p", &f.maxAdjustedP},
               {"held out", &f.heldOut},
               {"first offered", &f.firstOffered},
               {"last offered", &f.lastOffered},
               {"first run", &f.firstRun},
               {"last run", &f.lastRun},
               {"team names", &f.teamNames}},
              &state);
  tk.FormDraw();
  // Refused values keep the state at accept: every further event checks again.
  if (ui::RunFormLoop(
          tk, state, ui::HelpScreen(tk, ui::kScreenPreferencesHelp),
          [&] { return PreferencesValid(p) && SettingsOf(f).has_value(); },
          ui::RefusedAccept::StaysAccepted)) {
    // The preferences record is written on every accept, even when nothing in it changed.
    store::WritePreferences(p, session.dataDir);
    session.preferences = p;
    // Unchanged settings are not written: a folder without settings.toml keeps none.
    const domain::Settings settings = *SettingsOf(f);
    if (settings != before) domain::WriteSettings(settings, session.dataDir);
    session.settings = settings;
  }
  // The dialog's window is closed whether the form was accepted or cancelled.
  tk.CloseWindow();
}

}  // namespace tallyhawk::hcmain
