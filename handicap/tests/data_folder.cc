/*
 * Builds the handicap engine's test fixtures: record builders for games, groups and methods, and a
 * DataFolder that creates every schema table in a temporary folder and then writes records, week
 * standings, the hand-off and the preferences into it. Each insert or read opens store slot 1,
 * works and closes it again, so no table stays open between calls. Close, which ExecuteSql and Run
 * call first, releases the store before the engine or a direct SQLite connection touches the
 * files.
 */
#include "data_folder.h"

#include <sqlite3.h>

#include <stdexcept>

#include "handicap/engine.h"
#include "store/shared_files.h"

namespace tallyhawk::handicap::testing {
store::GameRecord EngineGame(tallyhawk::testing::GameFields fields) {
  // Every stored power becomes 1 and the total line copies the line before the shared builder
  // fills the record.
  fields.homePowers = fields.visitorPowers = {1, 1};
  fields.totalLine = fields.line;
  store::GameRecord g = tallyhawk::testing::Game(fields);
  // Each side's adjusted offence is its own final score and its adjusted defence the opponent's: a
  // 20-10 game gives home 20/10 and visitor 10/20.
  g.HADJOFFENSE = fields.homeScore;
  g.HADJDEFFENSE = fields.visitorScore;
  g.VADJOFFENSE = fields.visitorScore;
  g.VADJDEFFENSE = fields.homeScore;
  return g;
}

store::GameRecord EngineGame(int season, int week, std::string_view home, std::string_view visitor,
                             int homeScore, int visitorScore, double line) {
  // Fields not named here keep their GameFields defaults.
  return EngineGame({.season = season,
                     .week = week,
                     .home = home,
                     .visitor = visitor,
                     .homeScore = homeScore,
                     .visitorScore = visitorScore,
                     .line = line});
}

store::GroupRecord Group(std::string_view name, int avgVsConsns, int deviations,
                         std::vector<Member> members) {
  store::GroupRecord g;
  g.DESCRIPTION = name;
  g.BEGINNINGYEAR = 86;
  g.BEGINNINGWEEK = 1;
  g.ENDINGWEEK = 22;
  g.AVGVSCONSNS = static_cast<int16_t>(avgVsConsns);
  g.DEVIATIONS = static_cast<int16_t>(deviations);
  // Slot 0 is left as constructed; members fill slots 1 upward in order. With two members, slots 1
  // and 2 take them and every later slot gets an empty kind and "NOT IN USE". Members beyond
  // kSlots - 1 are dropped.
  for (int m = 1; m < store::GroupRecord::kSlots; ++m) {
    const bool used = m <= static_cast<int>(members.size());
    g.METHODTYPE[m] = used ? members[m - 1].kind : "";
    g.METHODUSED[m] = used ? members[m - 1].method : "NOT IN USE";
  }
  return g;
}

store::PowerMethodRecord PowerMethod(std::string_view name, int pointsPerUnit, int offVsDeff) {
  store::PowerMethodRecord m;
  m.METHODNAME = name;
  m.OFFVSDEFF = static_cast<int16_t>(offVsDeff);
  m.POINTSPERUNIT = static_cast<int16_t>(pointsPerUnit);
  // Line limits of -50..50; deviation bounds keep the record's defaults.
  m.MAXIMUMLINE = 50;
  m.MINIMUMLINE = -50;
  return m;
}

store::ScoreMethodRecord ScoreMethod(std::string_view name, int gamesToConsider, int offVsDeff) {
  store::ScoreMethodRecord m;
  m.METHODNAME = name;
  m.OFFVSDEFF = static_cast<int16_t>(offVsDeff);
  m.GAMESTOCONSIDER = static_cast<int16_t>(gamesToConsider);
  m.MAXIMUMLINE = 50;
  m.MINIMUMLINE = -50;
  return m;
}

// store_ is declared after folder_, so the folder's path exists before the store is built on it.
DataFolder::DataFolder() : store_(folder_.path()) {
  for (const store::TableDef& t : store::Schema()) {
    store_.OpenTable(t.db, t.table, 1, *t.layout);
    for (const store::IndexDef& index : t.indexes) {
      const auto& f = index.fields;
      // Only indexes of one to three fields are created; any other field count is skipped.
      if (f.size() == 1) store_.CreateIndex(1, index.name, index.unique, {f[0]});
      if (f.size() == 2) store_.CreateIndex(1, index.name, index.unique, {f[0], f[1]});
      if (f.size() == 3) store_.CreateIndex(1, index.name, index.unique, {f[0], f[1], f[2]});
    }
    // Closing each table leaves slot 1 free for the next one.
    store_.CloseTable(1);
  }
}

// Releases every store handle before the temporary folder is removed.
DataFolder::~DataFolder() { store_.CloseAll(); }

template <class Record>
void DataFolder::Insert(std::string_view db, std::string_view table, const Record& record) {
  // The layout comes from the record type, so the table must already exist with a matching layout.
  store_.OpenTable(db, table, 1, Record::kLayout);
  store_.Insert(1, record);
  store_.CloseTable(1);
}

void DataFolder::Add(const store::GameRecord& game) {
  Insert(store::kGamesDb, store::kCompleteTable, game);
}
void DataFolder::Add(std::string_view db, const store::PowerMethodRecord& method) {
  Insert(db, store::kPowerDesignTable, method);
}
void DataFolder::Add(std::string_view db, const store::ScoreMethodRecord& method) {
  Insert(db, store::kScoreDesignTable, method);
}
void DataFolder::Add(std::string_view db, const store::GroupRecord& group) {
  Insert(db, store::kGroupTable, group);
}

void DataFolder::AddStanding(std::string_view db, int week, std::string_view group,
                             int winPercentage, int games, char reverse) {
  store::StandingRecord s;
  s.GROUPNAME = group;
  s.WINPERCENTAGE = static_cast<int16_t>(winPercentage);
  s.NUMBEROFGAMES = static_cast<int16_t>(games);
  // REVERSE is stored as a one-character string.
  s.REVERSE = std::string_view(&reverse, 1);
  Insert(db, store::WeekTableName(week), s);
}

void DataFolder::Handoff(std::string first, std::string last, std::string firstWeek,
                         std::string lastWeek, std::string selection, std::string scope) {
  store::Handoff h;
  h[store::HandoffItem::FirstSeason] = std::move(first);
  h[store::HandoffItem::LastSeason] = std::move(last);
  h[store::HandoffItem::FirstWeek] = std::move(firstWeek);
  h[store::HandoffItem::LastWeek] = std::move(lastWeek);
  h[store::HandoffItem::SelectionMode] = std::move(selection);
  h[store::HandoffItem::Scope] = std::move(scope);
  store::WriteHandoff(h, folder_.path());
}

void DataFolder::Preferences(int maxSelections, int minWinPercentage, int minGames) {
  store::WritePreferences(
      {static_cast<int16_t>(maxSelections), static_cast<int16_t>(minWinPercentage),
       static_cast<int16_t>(minGames), 6},
      folder_.path());
}

std::vector<store::StandingRecord> DataFolder::Standings(std::string_view db, int week) {
  std::vector<store::StandingRecord> out;
  store_.OpenTable(db, store::WeekTableName(week), 1, store::StandingRecord::kLayout);
  store::StandingRecord s;
  // Rows come back in the order the store's cursor gives them, one record copied per step.
  for (store_.MoveFirst(1); !store_.AtEnd(1); store_.MoveNext(1)) {
    store_.Retrieve(1, s);
    out.push_back(s);
  }
  store_.CloseTable(1);
  return out;
}

bool DataFolder::HasTable(std::string_view db, std::string_view table) {
  sqlite3* handle = nullptr;
  const std::string file = (folder_.path() / db).string();
  // Read-only, so a missing database file raises an error instead of being created empty.
  if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // The handle is closed even when opening fails.
    sqlite3_close(handle);
    throw std::runtime_error("cannot open " + file);
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(handle, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1", -1,
                     &statement, nullptr);
  // SQLITE_TRANSIENT makes SQLite copy the name, since a string_view need not end in a null.
  sqlite3_bind_text(statement, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  // Any row at all means the table exists.
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return found;
}

void DataFolder::ExecuteSql(std::string_view db, const std::string& sql) {
  // The store's own open tables are closed first so this connection works on the files alone.
  Close();
  sqlite3* handle = nullptr;
  const std::string file = (folder_.path() / db).string();
  char* error = nullptr;
  // Execution runs only if the open succeeded.
  const bool ok = sqlite3_open(file.c_str(), &handle) == SQLITE_OK &&
                  sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
  // The exec error text wins; otherwise the connection's last message is used.
  const std::string message = error ? error : sqlite3_errmsg(handle);
  sqlite3_free(error);
  sqlite3_close(handle);
  if (!ok) throw std::runtime_error(file + ": " + sql + ": " + message);
}

RunState Run(DataFolder& folder, Variant variant, bool heldOut) {
  // Closing first makes every record written through the folder's store visible to the run.
  folder.Close();
  RunRequest request;
  request.variant = variant;
  request.dataDir = folder.path();
  request.heldOut = heldOut;
  return RunHandicapper(request);
}

}  // namespace tallyhawk::handicap::testing
