/*
 * Builds an invented league of 28 teams, with schedules, scores and lines that repeat from run to
 * run, and writes it to a fresh data folder. InventedSeasons gives each season 17 weeks of
 * round-robin pairings and draws scores and lines from a generator seeded by the season number, so
 * a season's games are the same whichever range it is part of. MakeInventedFolder creates the
 * three database files, fills the initial-rating table with the team names and inserts every game
 * in one batch.
 */
#include "test_support/invented_league.h"

#include <random>

#include "store/record_store.h"
#include "store/schema.h"

namespace tallyhawk::testing {

namespace {
constexpr int kWeeks = 17;
}

const std::vector<std::string>& InventedTeams() {
  static const std::vector<std::string> kTeams = {
      "Anchors", "Badgers", "Bisons",    "Comets", "Condors", "Coyotes", "Falcons",
      "Foxes",   "Gulls",   "Hawks",     "Herons", "Hornets", "Lynxes",  "Mariners",
      "Moose",   "Otters",  "Owls",      "Pilots", "Pumas",   "Rams",    "Ravens",
      "Rockets", "Sharks",  "Stallions", "Tigers", "Timbers", "Wolves",  "Wranglers"};
  return kTeams;
}

std::vector<store::GameRecord> InventedSeasons(int firstSeason, int lastSeason) {
  const std::vector<std::string>& teams = InventedTeams();
  // 28 teams, so each week has n / 2 = 14 games.
  const int n = static_cast<int>(teams.size());
  std::vector<store::GameRecord> games;
  for (int season = firstSeason; season <= lastSeason; ++season) {
    // Seeded by the season alone, so each season's draws are reproducible on their own.
    std::mt19937 random(static_cast<unsigned>(season));
    // halfPoints / 2 gives lines from -14 to 14 in half points; total / 2 gives totals from 30 to
    // 50.
    std::uniform_int_distribution<int> points(3, 45), halfPoints(-28, 28), total(60, 100);
    // The circle method: team 0 stays, the others turn one place a week, so that each
    // week pairs every team once.
    for (int week = 1; week <= kWeeks; ++week) {
      for (int pair = 0; pair < n / 2; ++pair) {
        // With n = 28 in week 1: pair 0 gives a = 0 and b = 1 + 28 % 27 = 2; pair 1 gives a = 1 +
        // 2 % 27 = 3 and b = 1 + 27 % 27 = 1.
        const int a = pair == 0 ? 0 : 1 + (pair + week) % (n - 1);
        const int b = 1 + (n - 1 - pair + week) % (n - 1);
        // The home side alternates with the parity of week + pair; in week 1, pair 0 is odd, so b
        // is at home.
        const bool aAtHome = (week + pair) % 2 == 0;
        store::GameRecord g;
        g.YEAR = static_cast<int16_t>(season);
        g.WEEK = static_cast<int16_t>(week);
        g.HOME = teams[aAtHome ? a : b];
        g.VISITOR = teams[aAtHome ? b : a];
        // Each game draws home score, visitor score, line and total in that order; changing the
        // order changes every later game of the season.
        g.HSCORE = static_cast<int16_t>(points(random));
        g.VSCORE = static_cast<int16_t>(points(random));
        g.SPREAD = halfPoints(random) / 2.0;
        g.PROJECTION = total(random) / 2.0;
        // Neutral powers, as imported games have them until the ratings are computed.
        g.HOFFPWR = g.HDEFFPWR = g.VOFFPWR = g.VDEFFPWR = 1.0;
        games.push_back(g);
      }
    }
  }
  return games;
}

void MakeInventedFolder(const std::filesystem::path& dir, int firstSeason, int lastSeason) {
  store::RecordStore store(dir);
  store.SetDurability(store::Durability::Normal);
  for (std::string_view db : {store::kGamesDb, store::kSidesDb, store::kTotalsDb}) {
    store::CreateDatabaseFile(store, db);
  }
  store.OpenTable(store::kSidesDb, store::kInitialratingTable, 1, store::TeamRecord::kLayout);
  for (const std::string& name : InventedTeams()) {
    store::TeamRecord team;
    team.TEAMNAME = name;
    store.Insert(1, team);
  }
  store.CloseTable(1);
  store.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  // The games file's inserts are grouped between BeginBatch and CommitBatch, so all seasons are
  // committed together.
  store.BeginBatch(store::kGamesDb);
  for (const store::GameRecord& g : InventedSeasons(firstSeason, lastSeason)) store.Insert(1, g);
  store.CommitBatch(store::kGamesDb);
  store.Sync();
  store.CloseAll();
}

}  // namespace tallyhawk::testing
