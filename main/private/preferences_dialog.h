// Choice 700: the first three preferences in a dialog, with the adjusted-p level of
// automatic selection and its held-out pass beside them, and below them the data
// folder's other settings (the seasons offered and run, the team names). The level,
// the held-out pass and those settings are kept in settings.toml. The
// fourth preference (games to average) belongs to the recompute of all ratings and is
// written back as read.
#pragma once

#include <optional>
#include <string>

#include "domain/settings.h"
#include "session.h"
#include "store/shared_files.h"

namespace tallyhawk::hcmain {

// The values the dialog may save: at least one selection a week and at least one
// game for a group. The win percentage has no bound.
bool PreferencesValid(const store::Preferences& p);

// The settings as the dialog shows them: seasons as years, the naming as a word, the
// adjusted-p level of automatic selection as a number (0: off), the held-out pass
// as yes or no.
struct SettingsFields {
  int firstOffered = 0, lastOffered = 0, firstRun = 0, lastRun = 0;
  std::string teamNames;  // "season" or "today", blank-padded by the form
  double maxAdjustedP = 0;
  std::string heldOut;  // "yes" or "no", blank-padded by the form
};
SettingsFields FieldsOf(const domain::Settings& settings);
// The settings the fields stand for, or nothing when a value cannot be one.
std::optional<domain::Settings> SettingsOf(const SettingsFields& fields);

void RunPreferencesDialog(Session& session);

}  // namespace tallyhawk::hcmain
