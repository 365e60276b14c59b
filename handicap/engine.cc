#include "handicap/engine.h"

#include <optional>
#include <string>

#include "domain/settings.h"
#include "game_loop.h"
#include "held_out.h"
#include "intake.h"
#include "run_context.h"
#include "run_failure.h"
#include "store/record_store.h"
#include "store/shared_files.h"
#include "store/tables.h"

namespace tallyhawk::handicap {
namespace {

void RequireDatabase(const std::filesystem::path& dataDir, std::string_view db, const char* holds) {
  std::error_code ec;
  if (std::filesystem::exists(store::FindFileIgnoringCase(dataDir, db), ec)) return;
  throw RunFailure(std::string(db) + " (" + holds + ") is not in the data folder " +
                   dataDir.string() +
                   ". Run the handicapper in a data folder made with `tallyhawk init`.");
}

// Opens the games on their date order. The totals' start-up trap covers this
// index; a missing one then ends the run as a missing first game does.
bool OpenGames(RunContext& run) {
  if (!run.policy.startTrapCoversGamesIndex) {
    OpenWithIndex(run, store::kGamesDb, store::kCompleteTable, kGamesFile,
                  store::GameRecord::kLayout, store::kRecordByDateAndVisitor);
    return true;
  }
  try {
    OpenWithIndex(run, store::kGamesDb, store::kCompleteTable, kGamesFile,
                  store::GameRecord::kLayout, store::kRecordByDateAndVisitor);
    return true;
  } catch (const RunFailure& e) {
    run.state.error = e.what();
    return false;
  }
}

// Start-up from the method tables on, the game loop, and the closing of the tables.
void Run(RunContext& run) {
  store::RecordStore& db = run.store;
  RunState& state = run.state;
  const std::string_view methods = run.policy.methodDb;
  db.SetDurability(store::Durability::Normal);
  OpenWithIndex(run, methods, store::kScoreDesignTable, kScoreFile,
                store::ScoreMethodRecord::kLayout, store::kScoreMethodByDescription);
  OpenWithIndex(run, methods, store::kPowerDesignTable, kPowerFile,
                store::PowerMethodRecord::kLayout, store::kPowerMethodByDescription);
  if (!run.overrides.recorder) RebuildTempSort(run);  // a projection pass makes no picks

  // The start-up trap: no game at or after the starting key ends the run without
  // a report.
  if (!OpenGames(run)) {
    state.ended = RunEnd::NoGame;
    return;
  }
  db.SeekAtLeast(kGamesFile, {state.CurrentSeason, state.CurrentWeek, "A"});
  if (db.AtEnd(kGamesFile)) {
    state.ended = RunEnd::NoGame;
    return;
  }
  store::GameRecord first;
  db.Retrieve(kGamesFile, first);

  RunGameLoop(run, first);
  state.ended = RunEnd::Report;
}

}  // namespace

RunState RunWithOverrides(const RunRequest& request, const RunOverrides& overrides) {
  RunState state;
  state.variant = request.variant;
  const VariantPolicy& policy = PolicyFor(request.variant);
  std::optional<store::RecordStore> own;
  store::RecordStore* db = overrides.store;
  auto fail = [&](std::string message) {
    state.ended = RunEnd::Error;
    state.error = std::move(message);
  };
  try {
    ReadRunInputs(request.dataDir, policy, state, overrides.handoff);
    if (request.runSeasons) state.calendar.runs = *request.runSeasons;
    RequireDatabase(request.dataDir, store::kGamesDb, "the games");
    RequireDatabase(request.dataDir, policy.methodDb, "the methods and groups");
    if (!db) db = &own.emplace(request.dataDir);
    RunContext run(*db, state, policy);
    run.progress = request.progress;
    run.overrides = overrides;
    run.firstWeek = state.CurrentWeek;
    Run(run);
  } catch (const ZeroDefenceStop&) {
    state.ended = RunEnd::ZeroDefence;
  } catch (const RunFailure& e) {
    fail(e.what());
  } catch (const store::StoreError& e) {
    fail(std::string("The record store failed: ") + e.what() +
         ". Check that the data folder's files are readable and writable and not damaged "
         "(`packnfl` checks them).");
  } catch (const std::exception& e) {
    fail(std::string("The run failed: ") + e.what());
  }
  // What was written stays written: push it to the disk and close every file. A
  // store shared by a series of runs only has its tables closed for the next run.
  try {
    if (own) {
      own->Sync();
      own->CloseAll();
    } else if (db) {
      for (int n = store::kMinFileNumber; n <= store::kMaxFileNumber; ++n) db->CloseTable(n);
    }
  } catch (const std::exception& e) {
    if (state.ended != RunEnd::Error)
      fail(std::string("Saving the run's results failed: ") + e.what());
  }
  return state;
}

RunState RunHandicapper(const RunRequest& request) {
  if (!request.heldOut) return RunWithOverrides(request, {});
  // The run and its held-out pass share one store: the pass's runs keep nothing, and
  // the whole is pushed to the disk once, at the end.
  store::RecordStore db(request.dataDir);
  RunState state = RunWithOverrides(request, {.store = &db});
  if (state.ended == RunEnd::Report) AddHeldOutPass(request, state, db);
  try {
    db.Sync();
    db.CloseAll();
  } catch (const std::exception& e) {
    if (state.ended != RunEnd::Error) {
      state.ended = RunEnd::Error;
      state.error = std::string("Saving the run's results failed: ") + e.what();
    }
  }
  return state;
}

bool HeldOutBySettings(const std::filesystem::path& dataDir) {
  try {
    if (!domain::ReadSettings(dataDir).heldOut) return false;
    // The hand-off before the run: the run writes the group it picks with into item 7.
    const store::Handoff handoff = store::ReadHandoff(dataDir);
    return handoff[store::HandoffItem::SelectionMode] == store::kAutomatic &&
           handoff[store::HandoffItem::FirstSeason] != handoff[store::HandoffItem::LastSeason];
  } catch (const std::exception&) {
    return false;
  }
}

RunState RecordProjections(const RunRequest& request, const store::Handoff& handoff,
                           GameRecorder& recorder) {
  return RunWithOverrides(request,
                          {.handoff = &handoff, .updateStandings = false, .recorder = &recorder});
}

}  // namespace tallyhawk::handicap
