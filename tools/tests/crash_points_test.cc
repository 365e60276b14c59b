// Crash points and write faults of the tool's writers, the handicapper's week standings
// and the text files, on a small data folder (one season of the invented league, rated,
// with a method and a group in each method file). Each writer is stopped at its writes
// and given a full disk and an I/O error at its writes (test_support/crash_points.h says
// what is checked after each). TALLYHAWK_CRASH_POINTS=all takes every write.
#include "test_support/crash_points.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "dispatcher.h"
#include "domain/settings.h"
#include "store/record_store.h"
#include "store/shared_files.h"
#include "store/tables.h"
#include "test_support/fault_vfs.h"
#include "test_support/games.h"
#include "test_support/invented_league.h"
#include "test_support/sql_probe.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::testing {
namespace {

namespace fs = std::filesystem;
using crash::FolderState;
using crash::Outcome;
using crash::Phase;
using crash::SameExcept;
using crash::Writer;

// Stops, and faults of each kind, per writer in the everyday run.
constexpr int kEverydayPoints = 110;
constexpr int kEverydayFaults = 12;

Outcome Tool(const fs::path& dir, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = tools::RunTool(args, out, err, dir.string());
  return {code, out.str() + err.str()};
}

void MustRun(const fs::path& dir, const std::vector<std::string>& args) {
  const Outcome o = Tool(dir, args);
  ASSERT_EQ(o.exitCode, 0) << args.at(0) << ": " << o.said.substr(0, 2000);
}

// A text file's writer: what it throws is its message.
template <class F>
Outcome TextFile(F write) {
  try {
    write();
    return {0, ""};
  } catch (const std::exception& e) {
    return {1, e.what()};
  }
}

// The base folder: seasons 1986-1987 of the invented league (the seasons of runs) with
// a game in each of 1987's playoff weeks, and a game of 1988, rated
// with 6 games to average
// (the preferences then say 4: a recompute changes every rating), a score method
// "Base score" in a group "Base group" and a spare method in each method file, the
// hand-off of a manual run of seasons 1986-1987 by the group, and in every week standings
// table of the sides a stale standing of the group (the run updates or deletes each).
void MakeBase(const fs::path& dir) {
  fs::create_directories(dir);
  MakeInventedFolder(dir, 86, 87);
  store::WritePreferences({99, 52, 5, 6}, dir);
  domain::Settings settings;
  settings.calendar.runs = {86, 87};
  domain::WriteSettings(settings, dir);
  {
    // A manual run writes the week standings when it moves past week 21 of its last
    // season: a game in each week to the 21st, and one after.
    store::RecordStore s(dir);
    s.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
    const std::vector<std::string>& t = InventedTeams();
    for (int week = 18; week <= 21; ++week)
      s.Insert(1, Game({.season = 87,
                        .week = week,
                        .home = t[week],
                        .visitor = t[week - 10],
                        .homeScore = 21,
                        .visitorScore = 14}));
    s.Insert(1, Game({.season = 88,
                      .week = 1,
                      .home = t[24],
                      .visitor = t[22],
                      .homeScore = 21,
                      .visitorScore = 14}));
    s.CloseAll();
  }
  MustRun(dir, {"recompute"});
  for (const char* type : {"sides", "totals"}) {
    MustRun(dir, {"method", "add", type, "score", "Base score", "--games", "4"});
    MustRun(dir, {"method", "add", type, "score", "Spare score"});
    MustRun(dir, {"group", "add", type, "Base group", "score:Base score"});
  }
  MustRun(dir, {"handicap", "sides", "--seasons", "1986-1987", "--group", "Base group"});
  store::RecordStore s(dir);
  for (int k = 1; k <= store::kWeekTableCount; ++k) {
    s.OpenTable(store::kSidesDb, store::WeekTableName(k), 1, store::StandingRecord::kLayout);
    s.DeleteAll(1);
    store::StandingRecord stale;
    stale.GROUPNAME = "Base group";
    stale.WINPERCENTAGE = 99;
    stale.NUMBEROFGAMES = 1;
    stale.REVERSE = "N";
    s.Insert(1, stale);
    s.CloseTable(1);
  }
  s.CloseAll();
  store::WritePreferences({99, 52, 5, 4}, dir);
  // The next season's first weeks, with a franchise the team list lacks.
  const std::vector<std::string>& t = InventedTeams();
  std::ofstream csv(dir / "more.csv");
  csv << "season,week,visitor,home,visitor_score,home_score,spread,total\n";
  for (int week = 1; week <= 2; ++week)
    for (size_t i = 0; i + 1 < 8; i += 2)
      csv << "1988," << week << "," << t[i + week] << "," << t[i + week + 8] << ",17,20,-2.5,41\n";
  csv << "1988,2,Jaguars," << t[20] << ",10,13,-1,39\n";
  // New lines and scores for the games of 1987's week 16.
  std::ofstream update(dir / "week.csv");
  update << "season,week,visitor,home,visitor_score,home_score,spread,total\n";
  for (const std::string& game :
       Sql(dir / "nfl.db1")
           .Rows("SELECT '1987,16,' || trim(VISITOR) || ',' || trim(HOME) || ',' || (VSCORE + 3) "
                 "|| ',' || HSCORE || ',' || (SPREAD + 1) || ',' || (PROJECTION + 2) FROM "
                 "Complete WHERE YEAR = 87 AND WEEK = 16"))
    update << game << "\n";
}

// The import's states: the new teams alone (committed first, if any), then the games
// with ratings not yet computed, then everything.
std::vector<Phase> ImportPhases(const FolderState& before, const FolderState& after,
                                const std::set<std::string>& scratch) {
  const std::string teams = "nfl.db2/Initialrating", games = "nfl.db1/Complete";
  std::set<std::string> ratingsFree = scratch;
  ratingsFree.insert(games);
  const FolderState teamsAdded = crash::With(before, after, {teams});
  const FolderState gamesStored = crash::With(teamsAdded, after, {"view:games"});
  std::vector<Phase> phases = crash::BeforeOrAfter(before, after, scratch);
  phases.insert(phases.begin() + 1, {"games stored, ratings not yet", [=](const FolderState& now) {
                                       return SameExcept(now, gamesStored, ratingsFree);
                                     }});
  if (before.at(teams) != after.at(teams))
    phases.insert(phases.begin() + 1, {"teams added", [=](const FolderState& now) {
                                         return SameExcept(now, teamsAdded, scratch);
                                       }});
  return phases;
}

std::vector<Writer> ToolWriters() {
  auto tool = [](std::vector<std::string> args) {
    return [args](const fs::path& dir) { return Tool(dir, args); };
  };
  std::vector<Writer> w;
  w.push_back({.name = "import --add-teams",
               .run = tool({"import", "more.csv", "--add-teams"}),
               .views = {{"games", "nfl.db1",
                          "SELECT YEAR, WEEK, HOME, VISITOR, HSCORE, VSCORE, SPREAD, PROJECTION "
                          "FROM Complete ORDER BY rowid"}},
               .phases = ImportPhases});
  w.push_back({.name = "import --update",
               .run = tool({"import", "week.csv", "--update"}),
               .views = {{"games", "nfl.db1",
                          "SELECT YEAR, WEEK, HOME, VISITOR, HSCORE, VSCORE, SPREAD, PROJECTION "
                          "FROM Complete ORDER BY rowid"}},
               .phases = ImportPhases});
  w.push_back({.name = "recompute", .run = tool({"recompute"})});
  w.push_back(
      {.name = "method add", .run = tool({"method", "add", "sides", "power", "Crash power"})});
  w.push_back(
      {.name = "method delete", .run = tool({"method", "delete", "totals", "Spare score"})});
  w.push_back({.name = "group add",
               .run = tool({"group", "add", "totals", "Crash group", "score:Spare score",
                            "score:Base score", "--consensus"})});
  w.push_back({.name = "group delete", .run = tool({"group", "delete", "totals", "Base group"})});
  // The picks of a week (TempSort) are committed week by week; a new run starts them
  // afresh. The week standings are written once, at the end.
  w.push_back({.name = "week standings",
               .run = tool({"handicap", "sides"}),
               .scratch = {"nfl.db2/TempSort"}});
  return w;
}

std::vector<Writer> TextFileWriters() {
  std::vector<Writer> w;
  w.push_back({.name = "preferences", .run = [](const fs::path& dir) {
                 return TextFile([&] { store::WritePreferences({50, 60, 3, 4}, dir); });
               }});
  w.push_back({.name = "hand-off", .run = [](const fs::path& dir) {
                 return TextFile([&] {
                   store::Handoff h = store::ReadHandoff(dir);
                   h[store::HandoffItem::SelectionMode] = store::kAutomatic;
                   store::WriteHandoff(h, dir);
                 });
               }});
  w.push_back({.name = "settings", .run = [](const fs::path& dir) {
                 return TextFile([&] {
                   domain::Settings s;
                   s.calendar.runs = {86, 88};
                   domain::WriteSettings(s, dir);
                 });
               }});
  return w;
}

class CrashPoints : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallFaultVfs();
    MakeSyncs(false);
    base_ = new TempFolder;
    MakeBase(Base());
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  static fs::path Base() { return base_->path() / "base"; }

  static TempFolder* base_;
  TempFolder work_;
};
TempFolder* CrashPoints::base_ = nullptr;

TEST_F(CrashPoints, EveryWriterStoppedAtItsWritesLeavesWholeData) {
  std::vector<Writer> writers = ToolWriters();
  for (Writer& w : TextFileWriters()) writers.push_back(std::move(w));
  crash::RunEach("crash points", writers, [&](const Writer& w) {
    return crash::RunCrashPoints(w, Base(), work_.path(), kEverydayPoints);
  });
}

// The import's faults are tested with its own messages (reliability_test.cc).
TEST_F(CrashPoints, AFullDiskOrAnIoErrorAtAnyWriteIsSaidAndLeavesTheDataWhole) {
  std::vector<Writer> writers = ToolWriters();
  writers.erase(writers.begin());
  for (Writer& w : TextFileWriters()) writers.push_back(std::move(w));
  struct Fault {
    int error;
    const char* saying;
  };
  for (const Fault f :
       {Fault{SQLITE_FULL, "the disk is full"}, Fault{SQLITE_IOERR_WRITE, "I/O error"}}) {
    crash::RunEach("error " + std::to_string(f.error), writers, [&](const Writer& w) {
      return crash::RunWriteFaults(w, Base(), work_.path(), f.error, f.saying, kEverydayFaults);
    });
  }
}

// Another program holding the write lock of a database until this object goes.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& db) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
      sqlite3* c = nullptr;
      char byte = 0;
      const bool locked =
          sqlite3_open(db.c_str(), &c) == SQLITE_OK &&
          sqlite3_exec(c, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      byte = locked ? 'y' : 'n';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      ::close(release[1]);
      while (::read(release[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    locked_ = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
  }
  ~LockHolder() {
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

// A folder only readable (as the superuser may write anything, the program then runs
// as the user nobody).
void MakeReadOnly(const fs::path& dir, bool readOnly) {
  for (const auto& entry : fs::directory_iterator(dir))
    fs::permissions(entry.path(), readOnly ? fs::perms::owner_read | fs::perms::group_read |
                                                 fs::perms::others_read
                                           : fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read | fs::perms::others_read);
  fs::permissions(
      dir, readOnly ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                    : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec);
}

Outcome ToolAsAUser(const fs::path& dir, const std::vector<std::string>& args) {
  return crash::RunIsolated([&] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      return Outcome{-2, "cannot become the user nobody"};
    return Tool(dir, args);
  });
}

// A data folder the program may not write, and a database that another program holds
// locked: the command fails with a message naming the file and what to do, and the
// folder is as it was.
TEST_F(CrashPoints, AReadOnlyFolderOrALockedDatabaseIsSaidAndChangesNothing) {
  struct Case {
    const char* trouble;  // "read-only", or the database another program locks
    std::vector<std::string> args;
    std::vector<std::string> saying;
  };
  const Case cases[] = {
      {"read-only", {"recompute"}, {"nfl.db1", "writable"}},
      {"read-only", {"method", "add", "sides", "score", "New score"}, {"nfl.db2", "writable"}},
      {"read-only",
       {"handicap", "sides", "--seasons", "1986-1987", "--group", "Base group"},
       {"Handicap.chn", "writable"}},
      {"nfl.db1", {"recompute"}, {"nfl.db1", "in use by another program", "close it"}},
      {"nfl.db3",
       {"group", "add", "totals", "New group", "score:Base score"},
       {"nfl.db3", "in use by another program", "close it"}},
  };
  fs::permissions(work_.path(), fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add);
  const fs::path dir = work_.path() / "troubled";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trouble) + ": " + c.args.at(0));
    crash::CopyFolder(Base(), dir);
    const FolderState before = crash::ReadState(dir);
    Outcome run;
    if (std::string(c.trouble) == "read-only") {
      MakeReadOnly(dir, true);
      run = ToolAsAUser(dir, c.args);
      MakeReadOnly(dir, false);
    } else {
      LockHolder lock(dir / c.trouble);
      ASSERT_TRUE(lock.locked());
      run = crash::RunIsolated([&] { return Tool(dir, c.args); });
    }
    EXPECT_EQ(run.exitCode, 1) << run.said;
    for (const std::string& part : c.saying)
      EXPECT_NE(run.said.find(part), std::string::npos) << "\"" << part << "\" in: " << run.said;
    EXPECT_TRUE(SameExcept(crash::ReadState(dir), before, {})) << "the folder changed";
  }
}

}  // namespace
}  // namespace tallyhawk::testing
