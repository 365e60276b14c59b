/*
 * Builds game records from named fields, writes and reads the games table of a data folder through
 * store::RecordStore, and prints records as text for comparing tables. Game sets only the listed
 * fields; MakeGamesTable and ReadGames each open their own store on the folder, use table slot 1
 * and close it before returning; Find searches a vector front to back.
 */
#include "test_support/games.h"

#include <cstdio>
#include <stdexcept>

#include "store/record_store.h"
#include "store/schema.h"

namespace tallyhawk::testing {

namespace fs = std::filesystem;

store::GameRecord Game(const GameFields& f) {
  store::GameRecord g;
  // Narrowed to int16_t and stored as given, for example 86 and not 1986.
  g.YEAR = static_cast<int16_t>(f.season);
  g.WEEK = static_cast<int16_t>(f.week);
  g.HOME = f.home;
  g.VISITOR = f.visitor;
  g.HSCORE = static_cast<int16_t>(f.homeScore);
  g.VSCORE = static_cast<int16_t>(f.visitorScore);
  g.SPREAD = f.line;
  g.PROJECTION = f.totalLine;
  g.HOFFPWR = f.homePowers.offense;
  g.HDEFFPWR = f.homePowers.defense;
  g.VOFFPWR = f.visitorPowers.offense;
  g.VDEFFPWR = f.visitorPowers.defense;
  return g;
}

void MakeGamesTable(const fs::path& dir, const std::vector<store::GameRecord>& games) {
  store::RecordStore store(dir);
  store::CreateDatabaseFile(store, store::kGamesDb);
  // Slot 1 is the handle that every following call on this table uses.
  store.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  for (const store::GameRecord& g : games) store.Insert(1, g);
  store.CloseTable(1);
}

std::vector<store::GameRecord> ReadGames(const fs::path& dir) {
  store::RecordStore store(dir);
  store.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  // The index is chosen before MoveFirst, so the loop walks the rows in date-and-home order.
  store.SetIndex(1, store::kRecordByDateAndHome);
  std::vector<store::GameRecord> out;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
    // emplace_back default-constructs a record at the end of the vector and Retrieve fills it in
    // place.
    store.Retrieve(1, out.emplace_back());
  }
  store.CloseTable(1);
  return out;
}

std::string Dump(const store::GameRecord& g) {
  char buf[512];
  // %.17g prints each double with enough digits to read it back exactly, and | separates the
  // fields, so two dumps are equal only when every field is.
  std::snprintf(buf, sizeof buf,
                "%d|%d|%s|%s|%s|%d|%d|%.17g|%.17g|%.17g|%.17g|%.17g|%.17g|%.17g|%.17g|%.17g|%.17g",
                g.YEAR, g.WEEK, g.SITE.str().c_str(), g.HOME.str().c_str(), g.VISITOR.str().c_str(),
                g.HSCORE, g.VSCORE, g.HADJOFFENSE, g.HADJDEFFENSE, g.VADJOFFENSE, g.VADJDEFFENSE,
                g.HOFFPWR, g.HDEFFPWR, g.VOFFPWR, g.VDEFFPWR, g.SPREAD, g.PROJECTION);
  return buf;
}

std::vector<std::string> DumpAll(const std::vector<store::GameRecord>& games) {
  std::vector<std::string> out;
  for (const store::GameRecord& g : games) out.push_back(Dump(g));
  return out;
}

const store::GameRecord& Find(const std::vector<store::GameRecord>& games, int season, int week,
                              std::string_view home) {
  for (const store::GameRecord& g : games) {
    // HOME is compared trimmed, so padding in the stored name does not matter; the first match is
    // returned.
    if (g.YEAR == season && g.WEEK == week && g.HOME.trimmed() == home) return g;
  }
  // The message names the game sought, for example "no game of Lions at home in season 86, week
  // 7".
  throw std::runtime_error("no game of " + std::string(home) + " at home in season " +
                           std::to_string(season) + ", week " + std::to_string(week));
}

}  // namespace tallyhawk::testing
