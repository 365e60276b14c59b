/*
 * Turns the run options of a command line into RunOptions. It parses the season span, the week
 * range and either a named group or automatic selection, and writes them as text items of a
 * handoff. ParseRunOptions returns nullopt when no run option is given at all, and throws
 * UsageError for every combination it refuses. Season years become stored seasons through
 * SeasonYear, so 1986 is kept as 86.
 */
#include "run_options.h"

#include <string>

#include "command.h"
#include "domain/calendar.h"
#include "method_group_args.h"
#include "row_values.h"
#include "store/tables.h"

namespace tallyhawk::tools {
namespace {

// The width of the group record's DESCRIPTION field; a group name is checked against it and padded
// to it.
constexpr size_t kGroupNameWidth = sizeof(store::GroupRecord::DESCRIPTION);

// A season year of the option `name`, as the stored season (1986 -> 86).
int SeasonYear(const std::string& text, std::string_view name) {
  const auto year = ParseInteger(text);
  if (!year || *year < kFirstSeason || *year > kLastSeason)
    throw UsageError(std::string(name) + " takes season years such as 1991, not '" + text + "'");
  return domain::SeasonOfYear(*year);
}

}  // namespace

domain::SeasonSpan ParseSeasonSpan(const std::string& text, std::string_view option) {
  // Without a dash the whole text is a single season: "1990" gives {90, 90} and "1986-1991" gives
  // {86, 91}. A second dash ends up in the last part, which then fails to parse.
  const size_t dash = text.find('-');
  const int first = SeasonYear(text.substr(0, dash), option);
  const int last = dash == std::string::npos ? first : SeasonYear(text.substr(dash + 1), option);
  if (first > last)
    throw UsageError(std::string(option) + " '" + text +
                     "' runs backwards; write the first season first");
  return {first, last};
}

std::optional<RunOptions> ParseRunOptions(const Arguments& args) {
  const auto seasons = args.Value("--seasons"), season = args.Value("--season"),
             week = args.Value("--week"), group = args.Value("--group");
  const bool best = args.Flag("--best"), heldOut = args.Flag("--held-out");
  // Returns nullopt only when no run option at all is given; any single option commits the caller
  // to a complete, valid set.
  if (!seasons && !season && !week && !group && !best && !heldOut) return std::nullopt;

  // Exactly one of --seasons and --season is required.
  if (seasons.has_value() == season.has_value())
    throw UsageError("give the seasons of the run: --seasons FIRST-LAST or --season YEAR");
  if (week && !season) throw UsageError("--week goes with --season YEAR (one week of one season)");
  // Exactly one of --group and --best is required.
  if (group.has_value() == best)
    throw UsageError("give the selection: --group NAME or --best (automatic selection)");

  int first = 0, last = 0;
  if (seasons) {
    const domain::SeasonSpan span = ParseSeasonSpan(*seasons);
    first = span.first;
    last = span.last;
  } else {
    first = last = SeasonYear(*season, "--season");
  }
  // --held-out needs --best and a span of more than one season.
  if (heldOut && (first == last || !best))
    throw UsageError(
        "--held-out goes with an automatic run over several seasons: --seasons A-B --best");

  // Without --week the run covers kFirstWeek to kStandingsWeeks. --week sets both ends to one
  // week, and its upper bound is kWeeksInSeason.
  std::string firstWeek = domain::WeekText(domain::kFirstWeek);
  std::string lastWeek = domain::WeekText(domain::kStandingsWeeks);
  if (week) {
    const auto w = ParseInteger(*week);
    if (!w || *w < domain::kFirstWeek || *w > domain::kWeeksInSeason)
      throw UsageError("--week takes a week from " + std::to_string(domain::kFirstWeek) + " to " +
                       std::to_string(domain::kWeeksInSeason) + ", not '" + *week + "'");
    firstWeek = lastWeek = domain::WeekText(*w);
  }

  RunOptions options;
  options.heldOut = heldOut;
  // The game loop ends a multi-season run after the last season of the span.
  if (first != last) options.runSeasons = domain::SeasonSpan{first, last};
  store::Handoff& h = options.handoff;
  h[store::HandoffItem::FirstSeason] = domain::SeasonText(first);
  h[store::HandoffItem::LastSeason] = domain::SeasonText(last);
  h[store::HandoffItem::FirstWeek] = firstWeek;
  h[store::HandoffItem::LastWeek] = lastWeek;
  // The group's DESCRIPTION as hcmain's group picker returns it: padded to its width.
  h[store::HandoffItem::SelectionMode] =
      best ? std::string(store::kAutomatic)
           : store::PadTo(CheckName("the group", *group, kGroupNameWidth), kGroupNameWidth);
  // The scope is week for every run these options describe.
  h[store::HandoffItem::Scope] = store::kScopeWeek;
  return options;
}

}  // namespace tallyhawk::tools
