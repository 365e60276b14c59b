// Kill -9 at random moments: 100 times during a recompute of all ratings (one
// transaction: old or new ratings, nothing between), 100 times
// during an import (whose inserts are one transaction) and 100 times during a run of
// single inserts, each committed as it returns; each in a copy of a small data folder (seasons
// 1986-1987). After each kill the games database must pass SQLite's integrity check and hold a
// clean prefix of the run's work: every game fully new or fully old, and no new game after an old
// one in the order the run writes them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "dispatcher.h"
#include "store/record_store.h"
#include "store/shared_files.h"
#include "store/tables.h"
#include "test_support/games.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTrials = 100;
const std::string kSeasons = "1986-1987";
const std::string kGamesFile = std::string(TALLYHAWK_SHARED_DATA) + "/spreadspoke_scores.csv";

class Db {
 public:
  explicit Db(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot open " + file.string());
    }
  }
  ~Db() { sqlite3_close(db_); }
  std::vector<std::vector<std::string>> Query(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db_));
    }
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto& row = rows.emplace_back();
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const auto* text = sqlite3_column_text(st, i);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(st);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string IntegrityCheck(const fs::path& dir) {
  Db db(dir / "nfl.db1");
  return db.Query("PRAGMA integrity_check").at(0).at(0);
}

// Games in the order the rating computation writes them (date, home, insertion).
constexpr const char* kRatingsFormat = "%!.17g|%!.17g|%!.17g|%!.17g|%!.17g|%!.17g|%!.17g|%!.17g";

std::vector<std::vector<std::string>> GamesByDate(const fs::path& dir) {
  Db db(dir / "nfl.db1");
  return db.Query("SELECT YEAR, WEEK, HOME, VISITOR, printf('" + std::string(kRatingsFormat) +
                  "', HADJOFFENSE, HADJDEFFENSE, VADJOFFENSE, VADJDEFFENSE, HOFFPWR, HDEFFPWR, "
                  "VOFFPWR, VDEFFPWR)"
                  " FROM Complete ORDER BY YEAR, WEEK, HOME, rowid");
}

// Games in insertion order, without the ratings (which the import computes after).
std::vector<std::string> GamesAsInserted(const fs::path& dir) {
  Db db(dir / "nfl.db1");
  std::vector<std::string> out;
  for (const auto& r : db.Query(
           "SELECT YEAR || '|' || WEEK || '|' || HOME || '|' || VISITOR || '|' || HSCORE ||"
           " '|' || VSCORE || '|' || SPREAD || '|' || PROJECTION FROM Complete ORDER BY rowid")) {
    out.push_back(r.at(0));
  }
  return out;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from))
    fs::copy_file(entry.path(), to / entry.path().filename());
}

void RunToolInProcess(const fs::path& workDir, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ASSERT_EQ(tools::RunTool(args, out, err, workDir.string()), 0) << err.str();
}

// Starts the tallyhawk program in `dir`; kills it with SIGKILL after `delay` unless it
// ended before. Returns true when it was killed while running.
bool RunAndKill(const fs::path& dir, const std::vector<std::string>& args, Clock::duration delay) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv{const_cast<char*>("tallyhawk")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TALLYHAWK_TOOL, argv.data());
    _exit(127);
  }
  std::this_thread::sleep_for(delay);
  const bool killed = kill(pid, SIGKILL) == 0;
  int status = 0;
  waitpid(pid, &status, 0);
  return killed && WIFSIGNALED(status);
}

// Runs the program to its end and returns how long it took.
Clock::duration RunToEnd(const fs::path& dir, const std::vector<std::string>& args) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>("tallyhawk")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execv(TALLYHAWK_TOOL, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "tallyhawk " << args.at(0) << " failed";
  return Clock::now() - start;
}

std::mt19937 SeededRandom() {
  const unsigned seed = std::random_device{}();
  std::cout << "random seed " << seed << "\n";
  return std::mt19937(seed);
}

// Checks that each game's ratings are either its old or its new ones, and that no new
// game follows an old one in date order. Returns the number of new games.
size_t ExpectCleanPrefix(const std::vector<std::vector<std::string>>& games,
                         const std::vector<std::string>& oldRatings,
                         const std::vector<std::vector<std::string>>& finished) {
  EXPECT_EQ(games.size(), finished.size());
  bool seenOld = false;
  size_t newGames = 0;
  for (size_t i = 0; i < games.size() && i < finished.size(); ++i) {
    const bool isNew = games[i][4] == finished[i][4], isOld = games[i][4] == oldRatings[i];
    EXPECT_TRUE(isNew || isOld) << "game " << i << " is neither the old nor the new record";
    if (isNew && !isOld) {
      EXPECT_FALSE(seenOld) << "game " << i << " is new after an old one";
      ++newGames;
    }
    if (isOld && !isNew) seenOld = true;
  }
  return newGames;
}

// The recompute is one transaction: a kill leaves every game's old ratings or every
// game's new ones.
TEST(CrashDuringRecompute, LeavesTheOldOrTheNewRatingsEveryTime) {
  TempFolder tmp;
  const fs::path base = tmp.path() / "base", reference = tmp.path() / "reference",
                 trial = tmp.path() / "trial";
  RunToolInProcess(tmp.path(), {"init", "base"});
  RunToolInProcess(base, {"import", kGamesFile, "--seasons", kSeasons});
  // The import computed the ratings with N = 6; the recompute uses 4, so every game it
  // rewrites changes.
  store::WritePreferences({99, 52, 5, 4}, base);
  const auto before = GamesByDate(base);
  CopyFolder(base, reference);
  const Clock::duration runTime = RunToEnd(reference, {"recompute"});
  const auto after = GamesByDate(reference);
  ASSERT_EQ(before.size(), after.size());
  size_t rewritten = 0;
  for (size_t i = 0; i < before.size(); ++i) rewritten += before[i][4] != after[i][4];
  ASSERT_GT(rewritten, before.size() / 2);

  std::mt19937 random = SeededRandom();
  std::uniform_int_distribution<long> delayUs(
      0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
  int killedRunning = 0;
  for (int t = 0; t < kTrials; ++t) {
    SCOPED_TRACE("trial " + std::to_string(t));
    CopyFolder(base, trial);
    killedRunning += RunAndKill(trial, {"recompute"}, std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(IntegrityCheck(trial), "ok");
    std::vector<std::string> oldRatings;
    for (const auto& g : before) oldRatings.push_back(g[4]);
    const size_t newGames = ExpectCleanPrefix(GamesByDate(trial), oldRatings, after);
    EXPECT_TRUE(newGames == 0 || newGames == rewritten)
        << newGames << " of " << rewritten << " games have their new ratings";
    if (::testing::Test::HasFailure()) return;
  }
  std::cout << killedRunning << " of " << kTrials << " kills landed while it ran\n";
  EXPECT_GT(killedRunning, 0) << "no kill interrupted the recompute: the test proved nothing";
}

// The games of the chosen seasons in the plain format, from a data folder that holds
// them: a small file, so that the inserts take most of an import's run.
void WritePlainFile(const fs::path& dataDir, const fs::path& file) {
  Db db(dataDir / "nfl.db1");
  std::ofstream out(file);
  out << "season,week,visitor,home,visitor_score,home_score,spread,total\n";
  for (const auto& r :
       db.Query("SELECT YEAR + 1900, WEEK, VISITOR, HOME, VSCORE, HSCORE, SPREAD, PROJECTION"
                " FROM Complete ORDER BY rowid")) {
    for (size_t i = 0; i < r.size(); ++i) out << (i ? "," : "") << r[i];
    out << "\n";
  }
}

TEST(CrashDuringImport, LeavesNoneOrAllOfItsGamesAndACleanPrefixOfRatings) {
  TempFolder tmp;
  const fs::path base = tmp.path() / "base", reference = tmp.path() / "reference",
                 trial = tmp.path() / "trial";
  const fs::path file = tmp.path() / "games.csv";
  RunToolInProcess(tmp.path(), {"init", "base"});
  CopyFolder(base, reference);
  RunToolInProcess(reference, {"import", kGamesFile, "--seasons", kSeasons});
  WritePlainFile(reference, file);
  fs::remove_all(reference);
  CopyFolder(base, reference);
  const std::vector<std::string> import{"import", file.string()};
  const Clock::duration runTime = RunToEnd(reference, import);
  const auto all = GamesAsInserted(reference);
  ASSERT_GT(all.size(), 400u);
  // After the inserts the import computes the ratings in date order: each game holds
  // the neutral ratings it was inserted with until it is rewritten with its final ones.
  const auto finished = GamesByDate(reference);
  const std::string neutral = Db(reference / "nfl.db1")
                                  .Query("SELECT printf('" + std::string(kRatingsFormat) +
                                         "', 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0)")
                                  .at(0)
                                  .at(0);
  const std::vector<std::string> neutralRatings(finished.size(), neutral);

  std::mt19937 random = SeededRandom();
  std::uniform_int_distribution<long> delayUs(
      0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
  int beforeCommit = 0, midRatings = 0;
  for (int t = 0; t < kTrials; ++t) {
    SCOPED_TRACE("trial " + std::to_string(t));
    CopyFolder(base, trial);
    RunAndKill(trial, import, std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(IntegrityCheck(trial), "ok");
    const auto games = GamesAsInserted(trial);
    // The inserts are one transaction: a kill leaves none of them or all of them.
    ASSERT_TRUE(games.empty() || games.size() == all.size())
        << games.size() << " of " << all.size() << " games inserted";
    for (size_t i = 0; i < games.size(); ++i) ASSERT_EQ(games[i], all[i]) << "insert " << i;
    beforeCommit += games.empty();
    if (games.size() == all.size()) {
      const size_t rated = ExpectCleanPrefix(GamesByDate(trial), neutralRatings, finished);
      if (::testing::Test::HasFailure()) return;
      midRatings += rated > 0 && rated < finished.size();
    }
  }
  std::cout << beforeCommit << " of " << kTrials << " kills landed before the inserts' commit, "
            << midRatings << " in the middle of the ratings\n";
  EXPECT_GT(beforeCommit, 0) << "no kill landed before the inserts were committed";
  EXPECT_LT(beforeCommit, kTrials) << "no kill landed after the inserts were committed";
}

// A run of single inserts through the store, each committed when it returns (as the
// programs store what the user typed), in a child process of its own.
constexpr int kSingleInserts = 300;

pid_t StartSingleInserts(const fs::path& dir) {
  const pid_t pid = fork();
  if (pid == 0) {
    store::RecordStore db(dir);
    db.SetDurability(store::Durability::Normal);  // a crash, not a power cut, is tested
    db.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
    store::GameRecord g;
    for (int i = 0; i < kSingleInserts; ++i) {
      g.YEAR = static_cast<int16_t>(86 + i / 22);
      g.WEEK = static_cast<int16_t>(1 + i % 22);
      g.HOME = "Bears";
      g.VISITOR = "Team " + std::to_string(i);
      g.HSCORE = static_cast<int16_t>(i % 50);
      g.SPREAD = -0.5 * (i % 20);
      db.Insert(1, g);
    }
    _exit(0);
  }
  return pid;
}

TEST(CrashDuringSingleInserts, LeavesExactlyTheInsertsMadeBeforeTheKill) {
  TempFolder tmp;
  const fs::path base = tmp.path() / "base", reference = tmp.path() / "reference",
                 trial = tmp.path() / "trial";
  RunToolInProcess(tmp.path(), {"init", "base"});
  CopyFolder(base, reference);
  const auto start = Clock::now();
  int status = 0;
  waitpid(StartSingleInserts(reference), &status, 0);
  const Clock::duration runTime = Clock::now() - start;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto all = GamesAsInserted(reference);
  ASSERT_EQ(all.size(), size_t{kSingleInserts});

  std::mt19937 random = SeededRandom();
  std::uniform_int_distribution<long> delayUs(
      0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
  int midRun = 0;
  for (int t = 0; t < kTrials; ++t) {
    SCOPED_TRACE("trial " + std::to_string(t));
    CopyFolder(base, trial);
    const pid_t pid = StartSingleInserts(trial);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ASSERT_EQ(IntegrityCheck(trial), "ok");
    const auto games = GamesAsInserted(trial);
    ASSERT_LE(games.size(), all.size());
    for (size_t i = 0; i < games.size(); ++i) ASSERT_EQ(games[i], all[i]) << "insert " << i;
    midRun += !games.empty() && games.size() < all.size();
  }
  std::cout << midRun << " of " << kTrials << " kills landed in the middle of the inserts\n";
  EXPECT_GT(midRun, 0) << "no kill interrupted the inserts: the test proved nothing";
}

}  // namespace
}  // namespace tallyhawk::testing
