#include "data_folder.h"

#include <sqlite3.h>

#include <atomic>
#include <random>
#include <stdexcept>

#include "handicap/engine.h"
#include "store/shared_files.h"

namespace tallyhawk::handicap::testing {
namespace {

std::filesystem::path FreshFolder() {
  static std::atomic<int> counter{0};
  std::random_device random;
  auto dir = std::filesystem::temp_directory_path() /
             ("tallyhawk-engine-" + std::to_string(random()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

store::GameRecord Game(int year, int week, std::string_view home, std::string_view visitor,
                       int hscore, int vscore, double line) {
  store::GameRecord g;
  g.YEAR = static_cast<int16_t>(year);
  g.WEEK = static_cast<int16_t>(week);
  g.HOME = home;
  g.VISITOR = visitor;
  g.HSCORE = static_cast<int16_t>(hscore);
  g.VSCORE = static_cast<int16_t>(vscore);
  g.HADJOFFENSE = hscore;
  g.HADJDEFFENSE = vscore;
  g.VADJOFFENSE = vscore;
  g.VADJDEFFENSE = hscore;
  g.HOFFPWR = g.HDEFFPWR = g.VOFFPWR = g.VDEFFPWR = 1.0;
  g.SPREAD = line;
  g.PROJECTION = line;
  return g;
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

DataFolder::DataFolder() : path_(FreshFolder()), store_(path_) {
  for (const store::TableDef& t : store::Schema()) {
    store_.OpenTable(t.db, t.table, 1, *t.layout);
    for (const store::IndexDef& index : t.indexes) {
      const auto& f = index.fields;
      if (f.size() == 1) store_.CreateIndex(1, index.name, index.unique, {f[0]});
      if (f.size() == 2) store_.CreateIndex(1, index.name, index.unique, {f[0], f[1]});
      if (f.size() == 3) store_.CreateIndex(1, index.name, index.unique, {f[0], f[1], f[2]});
    }
    store_.CloseTable(1);
  }
}

DataFolder::~DataFolder() {
  store_.CloseAll();
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

template <class Record>
void DataFolder::Insert(std::string_view db, std::string_view table, const Record& record) {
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
  store::WriteHandoff(h, path_);
}

void DataFolder::Preferences(int maxSelections, int minWinPercentage, int minGames) {
  store::WritePreferences(
      {static_cast<int16_t>(maxSelections), static_cast<int16_t>(minWinPercentage),
       static_cast<int16_t>(minGames), 6},
      path_);
}

std::vector<store::StandingRecord> DataFolder::Standings(std::string_view db, int week) {
  std::vector<store::StandingRecord> out;
  store_.OpenTable(db, store::WeekTableName(week), 1, store::StandingRecord::kLayout);
  store::StandingRecord s;
  for (store_.MoveFirst(1); !store_.AtEnd(1); store_.MoveNext(1)) {
    store_.Retrieve(1, s);
    out.push_back(s);
  }
  store_.CloseTable(1);
  return out;
}

bool DataFolder::HasTable(std::string_view db, std::string_view table) {
  sqlite3* handle = nullptr;
  const std::string file = (path_ / db).string();
  if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(handle);
    throw std::runtime_error("cannot open " + file);
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(handle, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1", -1,
                     &statement, nullptr);
  sqlite3_bind_text(statement, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return found;
}

void DataFolder::ExecuteSql(std::string_view db, const std::string& sql) {
  Close();
  sqlite3* handle = nullptr;
  const std::string file = (path_ / db).string();
  char* error = nullptr;
  const bool ok = sqlite3_open(file.c_str(), &handle) == SQLITE_OK &&
                  sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
  const std::string message = error ? error : sqlite3_errmsg(handle);
  sqlite3_free(error);
  sqlite3_close(handle);
  if (!ok) throw std::runtime_error(file + ": " + sql + ": " + message);
}

RunState Run(DataFolder& folder, Variant variant) {
  folder.Close();
  RunRequest request;
  request.variant = variant;
  request.dataDir = folder.path();
  return RunHandicapper(request);
}

}  // namespace tallyhawk::handicap::testing
