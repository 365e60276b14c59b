/*
 * Reads what a handicap run starts from: the hand-off items, the preferences and the settings,
 * turning each read failure into a RunFailure that says how to put it right. HandoffNumber parses
 * the season and week items, and ReadRunInputs fills the run state from all three sources before
 * parsing those four items.
 */
#include "intake.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "domain/calendar.h"
#include "domain/settings.h"
#include "run_failure.h"
#include "store/shared_files.h"

namespace tallyhawk::handicap {
namespace {

// Names hand-off items 1 to 4 in messages; any other number reads as item.
const char* ItemMeaning(int item) {
  switch (item) {
    case 1:
      return "first season";
    case 2:
      return "last season";
    case 3:
      return "first week";
    case 4:
      return "last week";
    default:
      return "item";
  }
}

}  // namespace

int HandoffNumber(const std::string& text, int item) {
  // Only spaces are trimmed; an item of spaces alone is empty and fails.
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  const std::string number = first == std::string::npos ? "" : text.substr(first, last - first + 1);
  char* end = nullptr;
  const double value = number.empty() ? 0 : std::strtod(number.c_str(), &end);
  // strtod must consume the whole trimmed text and give a finite value of size at most 32767, so
  // "91" passes while "91a", "inf" or "40000" fail.
  if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value) ||
      std::fabs(value) > 32767) {
    throw RunFailure(std::string(store::kHandoffFile) + ": item " + std::to_string(item) + " (" +
                     ItemMeaning(item) + ") is \"" + text +
                     "\", not a number. Start the run again from hcmain, or write the item as "
                     "a number (seasons as stored, such as \"" +
                     domain::SeasonText(domain::kDefaultSeasonsOffered.first) + "\" or \"" +
                     domain::SeasonText(124) + "\", weeks \"" +
                     domain::WeekText(domain::kFirstWeek) + "\" to \"" +
                     domain::WeekText(domain::kWeeksInSeason) + "\").");
  }
  // nearbyint rounds in the current rounding mode, by default to nearest with halves to even: 9.6
  // gives 10, 8.5 gives 8.
  const int n = static_cast<int>(std::nearbyint(value));
  // Only items 1 and 2 are seasons and get the range check; weeks get none here.
  const bool season = item == 1 || item == 2;
  if (season && (n < domain::kFirstStoredSeason || n > domain::kLastStoredSeason)) {
    // Checked here: a season no games table can hold would be blamed on the table.
    throw RunFailure(std::string(store::kHandoffFile) + ": item " + std::to_string(item) + " (" +
                     ItemMeaning(item) + ") is \"" + text +
                     "\", not a season: a season is its year less 1900 (\"" +
                     domain::SeasonText(domain::kDefaultSeasonsOffered.first) + "\" to \"" +
                     domain::SeasonText(domain::kDefaultSeasonsOffered.last) +
                     "\" as hcmain offers them). Start the run again from hcmain.");
  }
  return n;
}

void ReadRunInputs(const std::filesystem::path& dataDir, const VariantPolicy& policy,
                   RunState& state, const store::Handoff* given) {
  try {
    // A hand-off given by the caller is used in place of the file.
    state.handoff = given ? *given : store::ReadHandoff(dataDir);
  } catch (const store::SharedFileError& e) {
    throw RunFailure(std::string(e.what()) +
                     ". Start the run from hcmain, or write Handicap.chn as docs/batch-json.md "
                     "shows.");
  }
  // The comparison is exact: "automatic" is the name of a group.
  state.AutoSelect =
      state.handoff[store::HandoffItem::SelectionMode] == store::kAutomatic ? "Y" : "";
  try {
    // How many preferences are read depends on the variant.
    state.preferences = store::ReadPreferences(dataDir, policy.preferenceCount);
  } catch (const store::SharedFileError& e) {
    throw RunFailure(std::string(e.what()) +
                     ". Save the preferences in hcmain's Preferences dialog, or write PREFRNCE.nfl "
                     "as one line of four numbers, for example 99,52,5,6.");
  }
  try {
    const domain::Settings settings = domain::ReadSettings(dataDir);
    state.calendar = settings.calendar;
    state.teamNaming = settings.teamNaming;
    state.maxAdjustedP = settings.maxAdjustedP;
  } catch (const domain::SettingsError& e) {
    throw RunFailure(std::string(e.what()) +
                     ". Save the seasons in hcmain's Preferences dialog, or correct the file as "
                     "docs/seasons.md shows.");
  }
  // The four items are parsed last, after every file has been read, so a file failure is reported
  // before a bad item; item 3 sets the current week and item 1 the current season.
  state.CurrentWeek = HandoffNumber(state.handoff[store::HandoffItem::FirstWeek], 3);
  state.LastWeek = HandoffNumber(state.handoff[store::HandoffItem::LastWeek], 4);
  state.CurrentSeason = HandoffNumber(state.handoff[store::HandoffItem::FirstSeason], 1);
  state.LastSeason = HandoffNumber(state.handoff[store::HandoffItem::LastSeason], 2);
}

}  // namespace tallyhawk::handicap
