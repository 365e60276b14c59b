#include "game_loop.h"

#include <string>

#include "domain/calendar.h"
#include "domain/franchises.h"
#include "group_pick.h"
#include "handicap/standings_significance.h"
#include "run_failure.h"
#include "week_standings.h"

namespace tallyhawk::handicap {
namespace {

// Multi-season runs end after the last standings week of the last season of runs
// (the calendar of the run: the data folder's setting, 91 by default).
constexpr int kWeeksPerSeason = domain::kStandingsWeeks;

// How the hand-off's texts select the run mode.
enum class RunMode { MultiSeason, Season, SingleWeek };

RunMode ModeOf(const store::Handoff& h) {
  if (h[store::HandoffItem::FirstSeason] != h[store::HandoffItem::LastSeason])
    return RunMode::MultiSeason;
  if (h[store::HandoffItem::FirstWeek] != h[store::HandoffItem::LastWeek]) return RunMode::Season;
  return RunMode::SingleWeek;
}

// The standings records of the current week that reach both preference
// thresholds, strongest first (highest WINPERCENTAGE, then NUMBEROFGAMES; equal keys
// the reverse of the store's order). Read once per week number.
const std::vector<store::StandingRecord>& Candidates(RunContext& run) {
  const int week = run.state.CurrentWeek;
  if (const SeasonWeekStandings* given = run.overrides.standings) {
    static const std::vector<store::StandingRecord> kNone;
    auto it = given->candidates.find({run.state.CurrentSeason, week});
    return it == given->candidates.end() ? kNone : it->second;
  }
  if (auto it = run.candidatesByWeek.find(week); it != run.candidatesByWeek.end())
    return it->second;
  if (week < 1 || week > store::kWeekTableCount)
    throw RunFailure("Automatic selection takes its groups from the week standings of weeks 1 to " +
                     std::to_string(store::kWeekTableCount) + "; week " + std::to_string(week) +
                     " has none. Run that week with a group (manual selection).");
  std::vector<store::StandingRecord> candidates;
  const std::optional<double> level = run.state.maxAdjustedP;
  if (level && !run.adjustedP) {
    // Each record's adjusted p answers to every record of the 21 tables: read once.
    run.adjustedP =
        AdjustedPByWeekAndGroup(ReadRatedStandings(run.store, run.policy.methodDb, kStandingsFile));
  }
  OpenWithIndex(run, run.policy.methodDb, store::WeekTableName(week), kStandingsFile,
                store::StandingRecord::kLayout, store::kGroupByPercentageAndNumber);
  store::StandingRecord record;
  int standing = 0;
  for (run.store.MoveLast(kStandingsFile); !run.store.AtBeginning(kStandingsFile);
       run.store.MovePrevious(kStandingsFile)) {
    run.store.Retrieve(kStandingsFile, record);
    ++standing;
    if (record.WINPERCENTAGE < run.state.preferences.minWinPercentage ||
        record.NUMBEROFGAMES < run.state.preferences.minGames)
      continue;
    // The user's level: only records unlikely to be luck, for all the groups tried.
    if (level) {
      auto it = run.adjustedP->find({week, record.GROUPNAME.str()});
      if (it == run.adjustedP->end() || it->second > *level) continue;
    }
    candidates.push_back(record);
  }
  run.store.CloseTable(kStandingsFile);
  if (candidates.empty()) run.state.weeksWithoutGroup.push_back({week, standing});
  return run.candidatesByWeek.emplace(week, std::move(candidates)).first->second;
}

// Automatic selection: the qualifying groups are tried, strongest first, until one
// picks the game. Item 7 names the group tried last. A game without a pick keeps its
// slot.
void PickAutomatically(RunContext& run) {
  for (const store::StandingRecord& standing : Candidates(run)) {
    run.state.handoff[store::HandoffItem::SelectionMode] = standing.GROUPNAME.str();
    if (GroupPick(run, &standing)) return;
  }
}

// Puts the finished week into WeekResults at the week counter: added across seasons
// (multi-season run) or stored (season run). Then the week's counters start afresh.
void CloseWeek(RunContext& run, bool accumulate) {
  RunState& st = run.state;
  if (st.CurrentWeek < 0 || st.CurrentWeek >= static_cast<int>(st.WeekResults.size()))
    throw RunFailure("Week " + std::to_string(st.CurrentWeek) +
                     " has no place in the week results (weeks run from " +
                     std::to_string(domain::kFirstWeek) + " to " +
                     std::to_string(domain::kWeeksInSeason) +
                     "). Check the "
                     "weeks in Handicap.chn and in the games table.");
  WeekResult& r = st.WeekResults[st.CurrentWeek];
  r.WEEKNUMBER = st.CurrentWeek;
  if (accumulate) {
    r.WINS += st.WeekWins;
    r.LOSSES += st.WeekLosses;
    r.GAMES += st.WeekGames;
  } else {
    r.WINS = st.WeekWins;
    r.LOSSES = st.WeekLosses;
    r.GAMES = st.WeekGames;
  }
  st.TotalWins += st.WeekWins;
  st.TotalLosses += st.WeekLosses;
  if (run.overrides.recorder) run.overrides.recorder->WeekAdded(run);
  if (st.seasons.empty() || st.seasons.back().season != st.CurrentSeason)
    st.seasons.push_back({st.CurrentSeason});
  if (!st.weeks.empty()) {
    RankedWeek& ranked = st.weeks.back();
    ranked.wins = st.WeekWins;
    ranked.losses = st.WeekLosses;
    ranked.added = true;
  }
  SeasonResult& season = st.seasons.back();
  season.picks += st.PickCount;
  season.wins += st.WeekWins;
  season.losses += st.WeekLosses;
  st.WeekGames = 0;
  st.WeekWins = st.WeekLosses = st.WeekStraightWins = st.WeekStraightLosses = 0;
  run.slot = 0;
}

// Two games of one week with the same visiting team cannot be told apart when the
// loop finds its place again: it would handle the second one for ever.
void RefuseDuplicate(const RunContext& run, const store::GameRecord& game,
                     const store::GameRecord& next) {
  if (game.YEAR == run.state.CurrentSeason && game.WEEK == run.state.CurrentWeek &&
      next.YEAR == game.YEAR && next.WEEK == game.WEEK && next.VISITOR == game.VISITOR) {
    throw RunFailure(
        "The games table holds two games of season " + domain::SeasonShown(game.YEAR) + ", week " +
        std::to_string(game.WEEK) + " with the visiting team " +
        domain::ShownTeamName(game.VISITOR.trimmed(), game.YEAR, run.state.teamNaming) +
        ". Delete one of them in hcmain (Data, Edit games), then run "
        "again.");
  }
}

}  // namespace

void RunGameLoop(RunContext& run, const store::GameRecord& first) {
  store::RecordStore& db = run.store;
  RunState& st = run.state;
  const RunMode mode = ModeOf(st.handoff);
  const bool automatic = st.AutoSelect == "Y";
  store::GameRecord game = first, next;
  bool atEnd = false;
  // Past week 21 of the last season a multi-season run is over. With the games of
  // 92 on the next game ends it anyway; with a season missing from the table the
  // next game can be one already handled, and the run would go round for ever.
  bool pastLastSeason = false;
  // The method file's writes (TempSort, the week standings) are committed once a
  // week: a crash loses at most the week in progress, which a new run redoes anyway.
  // A run of a series on a shared store keeps nothing and commits once, at its end.
  const std::string_view methods = run.policy.methodDb;
  const bool commitWeekly = !run.overrides.store;
  db.BeginBatch(methods);
  do {
    st.TotalGames += 1;
    st.WeekGames += 1;
    // A week holds far fewer games. More means the loop keeps finding the same games:
    // the counters name a season the games table does not hold.
    if (st.WeekGames > kMaxSlots)
      throw RunFailure("The run does not move on from season " + std::to_string(st.CurrentSeason) +
                       ", week " + std::to_string(st.CurrentWeek) +
                       ": the games table holds no "
                       "game of that week, so the run keeps reading the same games. Run only "
                       "seasons the games table holds.");
    if (++run.slot > kMaxSlots)
      throw RunFailure("Season " + std::to_string(st.CurrentSeason) + ", week " +
                       std::to_string(st.CurrentWeek) + " holds more than " +
                       std::to_string(kMaxSlots) +
                       " games; a week can hold no more. Check the weeks of the games table.");
    GameSlot& slot = run.CurrentSlot();
    slot.HOME = game.HOME.view();
    slot.VISITOR = game.VISITOR.view();
    slot.HSCORE = game.HSCORE;
    slot.VSCORE = game.VSCORE;
    slot.LINE = run.policy.lineOf(game);
    st.handoff[store::HandoffItem::MatchupVisitor] = game.VISITOR.str();
    if (run.progress) run.progress(st.CurrentSeason, st.CurrentWeek);

    if (run.overrides.recorder) {
      run.overrides.recorder->Game(run);
    } else if (automatic) {
      PickAutomatically(run);
    } else if (!GroupPick(run, nullptr)) {
      --run.slot;  // the next game takes the same slot
    }

    // Find the game again (the projections moved the games cursor) and read on.
    db.SetIndex(kGamesFile, store::kRecordByDateAndVisitor);
    db.SeekAtLeast(kGamesFile, {st.CurrentSeason, st.CurrentWeek,
                                st.handoff[store::HandoffItem::MatchupVisitor]});
    db.MoveNext(kGamesFile);
    atEnd = db.AtEnd(kGamesFile);
    if (atEnd) {
      next = game;
    } else {
      db.Retrieve(kGamesFile, next);
      RefuseDuplicate(run, game, next);
    }

    const bool weekChanges = st.CurrentWeek != next.WEEK;
    if (atEnd || weekChanges) {
      if (run.overrides.recorder)
        run.overrides.recorder->WeekRanked(run);
      else
        WeekRanking(run);
      if (commitWeekly) {
        db.CommitBatch(methods);
        db.BeginBatch(methods);
      }
    }

    if (mode == RunMode::MultiSeason && weekChanges) {
      CloseWeek(run, /*accumulate=*/true);
      if (++st.CurrentWeek > kWeeksPerSeason) {
        st.CurrentWeek = 1;
        if (++st.CurrentSeason > st.calendar.runs.last) {
          st.CurrentWeek = kWeeksPerSeason + 1;  // past the last week: the run is over
          pastLastSeason = true;
          if (!automatic && run.overrides.updateStandings) WeekTableUpdate(run);
        } else {
          db.SeekAtLeast(kGamesFile, {st.CurrentSeason, 1});
          atEnd = db.AtEnd(kGamesFile);
          if (!atEnd) db.Retrieve(kGamesFile, next);
        }
      }
    } else if (mode == RunMode::Season && st.CurrentWeek < next.WEEK) {
      CloseWeek(run, /*accumulate=*/false);
      ++st.CurrentWeek;
    }
    game = next;
  } while (!atEnd && !pastLastSeason && next.YEAR <= st.LastSeason && next.WEEK <= st.LastWeek);
  db.CommitBatch(methods);
}

}  // namespace tallyhawk::handicap
