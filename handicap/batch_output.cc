/*
 * Turns a finished run's state into one JSON object, in a fixed key order: the game slots up to
 * PickCount, the week and total tallies, the week standings, the hand-off items, how the run
 * ended, each ranked week's picks with their explanation, then the record's betting figures and
 * per-season results. When the run's state carries held-out results, the same totals, betting
 * figures and seasons follow in a nested object. Shared helpers write the slot fields, so a game
 * slot and a ranked pick use the same keys. Each key comes from the run state's own member name.
 */
#include "handicap/batch_output.h"

#include <limits>

#include "domain/betting.h"
#include "domain/calendar.h"
#include "json_writer.h"
#include "handicap/pick_outcome.h"

namespace tallyhawk::handicap {
namespace {

// DIRECTION is written only for the Totals variant. The cast to unsigned char writes the stored
// direction as its number rather than as text.
void WriteSlotFields(JsonWriter& j, const GameSlot& s, Variant variant) {
  j.Key("HOME").String(s.HOME.view());
  j.Key("VISITOR").String(s.VISITOR.view());
  j.Key("LINE").Number(s.LINE);
  j.Key("PROJECTION").Number(s.PROJECTION);
  j.Key("HSCORE").Number(s.HSCORE);
  j.Key("VSCORE").Number(s.VSCORE);
  j.Key("HOMECOLOR").Int(s.HOMECOLOR);
  j.Key("VISITORCOLOR").Int(s.VISITORCOLOR);
  if (variant == Variant::Totals) j.Key("DIRECTION").Int(static_cast<unsigned char>(s.DIRECTION));
}

// Side, Result, Units, Group and Members of a listed pick.
void WritePickExplained(JsonWriter& j, const RankedPick& pick, Variant variant) {
  // Side, result and units come from OutcomeOf on the pick's slot and variant. The group and the
  // member votes come from the pick's own explanation.
  const PickOutcome outcome = OutcomeOf(pick.slot, variant);
  j.Key("Side").String(outcome.side);
  j.Key("Result").String(outcome.result);
  j.Key("Units").Number(outcome.units);
  j.Key("Group").String(pick.why.group);
  j.Key("Members").BeginArray();
  for (const MemberVote& m : pick.why.members) {
    j.BeginObject();
    j.Key("Method").String(m.method);
    j.Key("Projection").Number(m.projection);
    j.Key("Vote").String(m.vote);
    j.EndObject();
  }
  j.EndArray();
}

// A figure that cannot be computed (no graded pick) is null.
void Optional(JsonWriter& j, const std::optional<double>& value) {
  // A missing figure is passed as a quiet NaN, so the key is always written and only its value
  // marks that there is nothing to compute.
  j.Number(value.value_or(std::numeric_limits<double>::quiet_NaN()));
}

// Units, ROI, BreakEvenZ and BreakEvenP of a record at -110.
void WriteBetting(JsonWriter& j, double wins, double losses) {
  // ROI, z and p are optional in the figures. With no graded pick (0 wins, 0 losses) they are
  // absent and come out through Optional.
  const domain::BettingFigures f = domain::Betting(wins, losses);
  j.Key("Units").Number(f.units);
  j.Key("ROI");
  Optional(j, f.roi);
  j.Key("BreakEvenZ");
  Optional(j, f.z);
  j.Key("BreakEvenP");
  Optional(j, f.p);
}

// Units and ROI for each season are worked out here from its wins and losses; they are not stored
// in SeasonResult.
void WriteSeasons(JsonWriter& j, const std::vector<SeasonResult>& seasons) {
  j.Key("Seasons").BeginArray();
  for (const SeasonResult& s : seasons) {
    j.BeginObject();
    j.Key("Season").Int(s.season);
    j.Key("Picks").Number(s.picks);
    j.Key("Wins").Number(s.wins);
    j.Key("Losses").Number(s.losses);
    j.Key("Units").Number(domain::Units(s.wins, s.losses));
    j.Key("ROI");
    Optional(j, domain::ReturnOnRisk(s.wins, s.losses));
    j.EndObject();
  }
  j.EndArray();
}

}  // namespace

// The switch returns for each enumerator. The return after it gives "error" for a value outside
// the enum.
const char* RunEndName(RunEnd end) {
  switch (end) {
    case RunEnd::Report:
      return "report";
    case RunEnd::NoGame:
      return "no-game";
    case RunEnd::ZeroDefence:
      return "zero-defence";
    case RunEnd::Error:
      return "error";
  }
  return "error";
}

std::string BatchJson(const RunState& st) {
  JsonWriter j;
  j.BeginObject();
  j.Key("GameSlots").BeginArray();
  // Slots are indexed from 1. Bounding by kMaxSlots as well as PickCount keeps a larger PickCount
  // from reading past the slots; a PickCount of 0 gives an empty array.
  for (int k = 1; k <= st.PickCount && k <= kMaxSlots; ++k) {
    j.BeginObject();
    WriteSlotFields(j, st.GameSlots[k], st.variant);
    j.EndObject();
  }
  j.EndArray();
  j.Key("PickCount").Int(st.PickCount);
  j.Key("WeekWins").Number(st.WeekWins);
  j.Key("WeekLosses").Number(st.WeekLosses);
  j.Key("WeekStraightWins").Number(st.WeekStraightWins);
  j.Key("WeekStraightLosses").Number(st.WeekStraightLosses);
  j.Key("WeekResults").BeginArray();
  // Runs from 0 through kStandingsWeeks inclusive, so the array always has kStandingsWeeks + 1
  // entries.
  for (int k = 0; k <= domain::kStandingsWeeks; ++k) {
    const WeekResult& r = st.WeekResults[k];
    j.BeginObject();
    j.Key("WEEKNUMBER").Number(r.WEEKNUMBER);
    j.Key("WINS").Number(r.WINS);
    j.Key("LOSSES").Number(r.LOSSES);
    j.Key("GAMES").Number(r.GAMES);
    j.EndObject();
  }
  j.EndArray();
  j.Key("TotalGames").Number(st.TotalGames);
  j.Key("TotalWins").Number(st.TotalWins);
  j.Key("TotalLosses").Number(st.TotalLosses);
  j.Key("CurrentSeason").Int(st.CurrentSeason);
  j.Key("CurrentWeek").Int(st.CurrentWeek);
  j.Key("Handoff").BeginArray();
  for (const std::string& item : st.handoff.items) j.String(item);
  j.EndArray();
  j.Key("Ended").String(RunEndName(st.ended));
  // The Error key appears only when the run recorded an error text.
  if (!st.error.empty()) j.Key("Error").String(st.error);
  j.Key("Weeks").BeginArray();
  for (const RankedWeek& week : st.weeks) {
    j.BeginObject();
    j.Key("Season").Int(week.season);
    j.Key("Week").Int(week.week);
    j.Key("Picks").BeginArray();
    // Each pick carries its slot fields, its Z and DIFFERENCE, and the explanation of the group's
    // vote.
    for (const RankedPick& pick : week.picks) {
      j.BeginObject();
      WriteSlotFields(j, pick.slot, st.variant);
      j.Key("Z").Number(pick.Z);
      j.Key("DIFFERENCE").Number(pick.DIFFERENCE);
      WritePickExplained(j, pick, st.variant);
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
  // The record at the real price, beside the counts above.
  WriteBetting(j, st.TotalWins, st.TotalLosses);
  WriteSeasons(j, st.seasons);
  // The held-out object repeats only the totals, betting figures and seasons; weeks and slots are
  // not written for it.
  if (st.heldOut) {
    const HeldOutResults& h = *st.heldOut;
    j.Key("HeldOut").BeginObject();
    j.Key("TotalGames").Number(h.TotalGames);
    j.Key("TotalWins").Number(h.TotalWins);
    j.Key("TotalLosses").Number(h.TotalLosses);
    WriteBetting(j, h.TotalWins, h.TotalLosses);
    WriteSeasons(j, h.seasons);
    j.EndObject();
  }
  j.EndObject();
  return j.str();
}

}  // namespace tallyhawk::handicap
