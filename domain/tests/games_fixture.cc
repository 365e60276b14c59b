/*
 * Builds the games tables that the rating tests read and compare. TempDir owns a fresh folder for
 * one test, and Game fills a record with scores and stored powers. MakeGamesTable creates the
 * games database in that folder and inserts the records, and ReadGames reads them back. Each table
 * helper makes its own local RecordStore and opens and closes the table on file number 1, so the
 * helpers can be called one after another on the same folder. Dump and DumpAll turn records into
 * exact text lines for comparing two reads, and Find picks one game out of a read.
 */
#include "games_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <stdexcept>

#include "store/schema.h"

namespace tallyhawk::testing {

namespace fs = std::filesystem;

// create_directory returns false when the random name already exists, so a clash just tries
// another name, up to 100 times.
TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("tallyhawk-test-" + std::to_string(rd()));
    if (fs::create_directory(p)) {
      path_ = p;
      return;
    }
  }
  // Reached only after 100 clashes or failures, so a constructed TempDir always has a created
  // path.
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing, so a folder that cannot be removed
  // is left silently.
  fs::remove_all(path_, ec);
}

// The visitor comes before the home team in the arguments, unlike the home-first record fields.
// The scores are narrowed to int16_t.
store::GameRecord Game(int season, int week, std::string_view visitor, std::string_view home,
                       int visitorScore, int homeScore, domain::PriorRatings homeRatings,
                       domain::PriorRatings visitorRatings) {
  store::GameRecord g;
  g.YEAR = static_cast<int16_t>(season);
  g.WEEK = static_cast<int16_t>(week);
  g.HOME = home;
  g.VISITOR = visitor;
  g.HSCORE = static_cast<int16_t>(homeScore);
  g.VSCORE = static_cast<int16_t>(visitorScore);
  // Only the four stored powers are set. The adjusted values and the line keep the record's
  // defaults.
  g.HOFFPWR = homeRatings.offense;
  g.HDEFFPWR = homeRatings.defense;
  g.VOFFPWR = visitorRatings.offense;
  g.VDEFFPWR = visitorRatings.defense;
  return g;
}

void MakeGamesTable(const fs::path& dir, const std::vector<store::GameRecord>& games) {
  store::RecordStore store(dir);
  // The database file has to exist before OpenTable can open its complete table.
  store::CreateDatabaseFile(store, store::kGamesDb);
  store.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  // Records go in the order given, and the table indexes decide the order a later read follows.
  for (const store::GameRecord& g : games) store.Insert(1, g);
  store.CloseTable(1);
}

std::vector<store::GameRecord> ReadGames(const fs::path& dir) {
  store::RecordStore store(dir);
  store.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  // Setting the index before MoveFirst makes the walk follow RecordByDateAndHome order, not
  // insertion order.
  store.SetIndex(1, store::kRecordByDateAndHome);
  std::vector<store::GameRecord> out;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
    // emplace_back adds a default record that Retrieve then fills with the current row.
    store.Retrieve(1, out.emplace_back());
  }
  store.CloseTable(1);
  return out;
}

std::string Dump(const store::GameRecord& g) {
  char buf[512];
  // %.17g prints each double with enough digits to round-trip. Two equal lines therefore mean
  // equal stored values, not merely equal rounded ones.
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
    // HOME is trimmed before comparing, so callers pass the bare name. The first match wins.
    if (g.YEAR == season && g.WEEK == week && g.HOME.trimmed() == home) return g;
  }
  // ADD_FAILURE fails the test but lets it go on.
  ADD_FAILURE() << "no game of " << home << " at home in season " << season << ", week " << week;
  // A static default record gives the caller a valid reference to read after the failure.
  static const store::GameRecord kNone;
  return kNone;
}

}  // namespace tallyhawk::testing
