/*
 * Tests how a writer survives crashes and write errors by running it in forked children on copies
 * of a base folder. RunWhole first runs it without a fault to learn how many writes it makes, the
 * folder states before and after, and the phases between them. Then, for sampled write numbers k,
 * a child is either stopped before write k (RunCrashPoints) or has write k and every later write
 * fail (RunWriteFaults). Each folder it leaves must pass SQLite's integrity check, match one
 * phase, never fall back to an earlier phase, and, when run again, end as a whole run does. Folder
 * states map part names (a table's schema and rows, a view's result, a text file) to exact text,
 * so comparing two states is plain string equality.
 */
#include "test_support/crash_points.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "test_support/fault_vfs.h"

namespace tallyhawk::testing::crash {
namespace {

namespace fs = std::filesystem;

// The database files that ReadState reads and that error messages are searched for.
constexpr const char* kDatabases[] = {"nfl.db1", "nfl.db2", "nfl.db3"};
constexpr const char* kTextFiles[] = {"PREFRNCE.nfl", "Handicap.chn", "settings.toml"};
// RunWriteFaults treats this exit code the same as death by a signal: as a crash.
constexpr int kThrew = 3;  // the child's exit code when the writer threw

class Connection {
 public:
  // Opened without SQLITE_OPEN_CREATE, so a missing file fails to open instead of being made
  // empty; ReadState checks that the file exists first.
  explicit Connection(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
  }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The rows of a query, a line each, every value exact (reals to 17 digits).
  std::string Dump(const std::string& sql) {
    // A query that fails to prepare returns an error text in place of rows, so it shows up as a
    // difference between states rather than as an exception.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
      return "cannot read: " + std::string(sqlite3_errmsg(db_));
    std::string out;
    // Stepping stops at the first result that is not a row, an error included.
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        if (i) out += '|';
        switch (sqlite3_column_type(st, i)) {
          case SQLITE_NULL:
            out += "NULL";
            break;
          case SQLITE_FLOAT: {
            char buf[40];
            // 17 significant digits are enough for every double to read back to the same bits, so
            // two states differ if any bit of any real differs.
            std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(st, i));
            out += buf;
            break;
          }
          default: {
            // Integers, texts and blobs are all taken as their text bytes. The length comes from
            // sqlite3_column_bytes, so bytes of zero inside a blob are kept.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            out.append(text, static_cast<size_t>(sqlite3_column_bytes(st, i)));
          }
        }
      }
      out += '\n';
    }
    sqlite3_finalize(st);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a writer's run in a child process came to.
struct ChildRun {
  bool stopped = false;   // ended at the chosen write
  bool signaled = false;  // killed by a signal (an abort, a crash)
  int64_t writes = 0;     // counted by the end of the run
  Outcome outcome;
};

// Forks a child that arms the fault plan, runs the writer, sends "<writes counted>\n<message>"
// through a pipe, and calls _exit with the outcome's code, so the copied process runs no exit
// handlers or test teardown. The parent reads to end of file before waitpid, so a long report
// cannot fill the pipe and block the child.
ChildRun RunInChild(const std::function<Outcome()>& run, const FaultPlan& plan) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  // Flushing first stops buffered output from being written twice, once by each process.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The plan is armed only in the child.
    ArmFault(plan);
    Outcome o;
    try {
      o = run();
    } catch (const std::exception& e) {
      o = {kThrew, std::string("threw: ") + e.what()};
    } catch (...) {
      o = {kThrew, "threw something else than an exception"};
    }
    const std::string report = std::to_string(WritesCounted()) + "\n" + o.said;
    for (size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(o.exitCode);
  }
  ::close(fds[1]);
  std::string report;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    report.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildRun child;
  child.signaled = WIFSIGNALED(status);
  // A run counts as stopped only if it exited with kCrashExitCode and sent nothing, which shows
  // the fault exit came before the report was written.
  child.stopped = WIFEXITED(status) && WEXITSTATUS(status) == kCrashExitCode && report.empty();
  child.outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const size_t line = report.find('\n');
  // With no report, writes stays 0 and said stays empty.
  if (line != std::string::npos) {
    child.writes = std::stoll(report.substr(0, line));
    child.outcome.said = report.substr(line + 1);
  }
  return child;
}

ChildRun RunInChild(const Writer& w, const fs::path& dir, const FaultPlan& plan) {
  return RunInChild([&] { return w.run(dir); }, plan);
}

// Which writes to take: every one, or `everyday` spread evenly, the first and the last
// among them.
std::vector<int64_t> Sample(int64_t writes, int everyday) {
  std::vector<int64_t> ks;
  if (AllPoints() || writes <= everyday) {
    for (int64_t k = 1; k <= writes; ++k) ks.push_back(k);
    return ks;
  }
  // Example: with 100 writes and everyday 5, 1 + i * 99 / 4 gives 1, 25, 50, 75 and 100, so the
  // first and the last write are always included.
  for (int i = 0; i < everyday; ++i) ks.push_back(1 + i * (writes - 1) / (everyday - 1));
  return ks;
}

// Returns the names of parts that only one state has or that differ, each preceded by a space, or
// " none" when there are none.
std::string Differences(const FolderState& a, const FolderState& b) {
  std::string names;
  std::set<std::string> parts;
  for (const auto& [name, _] : a) parts.insert(name);
  for (const auto& [name, _] : b) parts.insert(name);
  for (const std::string& p : parts) {
    const auto ia = a.find(p), ib = b.find(p);
    if (ia == a.end() || ib == b.end() || ia->second != ib->second) names += " " + p;
  }
  return names.empty() ? " none" : names;
}

// The index of the last phase (the furthest on) the folder is in; -1, a failure
// reported, for none.
int PhaseOf(const fs::path& dir, const Writer& w, const std::vector<Phase>& phases,
            const FolderState& before, const FolderState& after) {
  // Every database present must pass SQLite's integrity check, whichever phase the folder is in.
  const FolderState now = ReadState(dir, w.views);
  for (const char* db : kDatabases) {
    const auto it = now.find(std::string(db) + " integrity");
    EXPECT_TRUE(it == now.end() || it->second == "ok\n") << db << ": " << it->second;
  }
  // Searching from the last phase back means that when a state fits several phases, the furthest
  // one is reported.
  for (size_t i = phases.size(); i-- > 0;)
    if (phases[i].holds(now)) return static_cast<int>(i);
  ADD_FAILURE() << "the folder is in none of the states the writer may leave; it differs from "
                   "the state before in"
                << Differences(now, before) << " and from the state after in"
                << Differences(now, after);
  // For views, the full texts are printed, since their part names alone say little.
  for (const auto& [part, text] : now)
    if (part.starts_with("view:") && text != before.at(part) && text != after.at(part))
      ADD_FAILURE() << part << " now:\n"
                    << text << "before:\n"
                    << before.at(part) << "after:\n"
                    << after.at(part);
  return -1;
}

// Processor time of this process and its ended children so far.
double CpuSeconds() {
  // Adds user and system time for this process and for children it has already waited for; a
  // child's time is counted only after waitpid.
  double s = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage u{};
    ::getrusage(who, &u);
    s += static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  }
  return s;
}

// The writer's whole run on a copy of `base` in `dir`: its writes; the state after.
struct Whole {
  bool ok = false;
  int64_t writes = 0;
  FolderState before, after;
  std::vector<Phase> phases;
};

Whole RunWhole(const Writer& w, const fs::path& base, const fs::path& dir) {
  // The state before is read from the base folder itself; the run then works on a copy, with no
  // fault armed.
  Whole whole;
  whole.before = ReadState(base, w.views);
  CopyFolder(base, dir);
  const ChildRun run = RunInChild(w, dir, {});
  EXPECT_EQ(run.outcome.exitCode, 0) << w.name << ": " << run.outcome.said.substr(0, 2000);
  whole.after = ReadState(dir, w.views);
  // A writer that changes nothing outside its scratch parts could not show a crash at all, so that
  // is a failure.
  EXPECT_FALSE(SameExcept(whole.before, whole.after, w.scratch)) << w.name << " changed nothing";
  EXPECT_GT(run.writes, 0) << w.name;
  whole.writes = run.writes;
  // Without its own phases, a writer may only leave the folder as before or as after.
  whole.phases = w.phases ? w.phases(whole.before, whole.after, w.scratch)
                          : BeforeOrAfter(whole.before, whole.after, w.scratch);
  // ok reflects every failure in the current test so far, not only those added by this call.
  whole.ok = !::testing::Test::HasFailure();
  return whole;
}

// Run again (no fault), the writer leaves what a whole run leaves.
void ExpectRerunFinishes(const Writer& w, const fs::path& dir, const Whole& whole) {
  // No fault is armed, so this run goes on from whatever the stopped or failed run left behind.
  const ChildRun again = RunInChild(w, dir, {});
  EXPECT_EQ(again.outcome.exitCode, 0) << "run again: " << again.outcome.said;
  const FolderState now = ReadState(dir, w.views);
  EXPECT_TRUE(SameExcept(now, whole.after, w.scratch))
      << "run again, it differs from a whole run in" << Differences(now, whole.after);
}

}  // namespace

// Empties the target first and copies only the regular files at the top level; subfolders are not
// copied.
void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
}

FolderState ReadState(const fs::path& dir, const std::vector<View>& views) {
  FolderState state;
  for (const char* db : kDatabases) {
    if (!fs::exists(dir / db)) continue;
    Connection c(dir / db);
    state[std::string(db) + " integrity"] = c.Dump("PRAGMA integrity_check");
    // Each table's definition and its indexes', then its rows.
    std::istringstream schema(
        c.Dump("SELECT tbl_name, type || ' ' || name || ' ' || replace(sql, char(10), ' ') FROM "
               "sqlite_master ORDER BY tbl_name, type DESC, name"));
    std::vector<std::string> tables;
    for (std::string line; std::getline(schema, line);) {
      // A Dump line is "table|entry", split at the first bar; the table name goes into the part's
      // key.
      const size_t bar = line.find('|');
      const std::string part = std::string(db) + "/" + line.substr(0, bar);
      if (!state.contains(part)) tables.push_back(line.substr(0, bar));
      state[part] += line.substr(bar + 1) + "\n";
    }
    // Rows are added after all the schema lines, ordered by rowid so that equal content gives
    // equal text.
    for (const std::string& table : tables)
      state[std::string(db) + "/" + table] +=
          c.Dump("SELECT * FROM \"" + table + "\" ORDER BY rowid");
    for (const View& v : views)
      if (v.dbFile == db) state["view:" + v.name] = c.Dump(v.sql);
  }
  for (const char* file : kTextFiles)
    if (fs::exists(dir / file)) state[file] = ReadFile(dir / file);
  return state;
}

// Both maps are ordered by key, so the walk moves through them in step, skipping ignored keys.
// They are the same when the remaining entries match one for one and both run out together.
bool SameExcept(const FolderState& a, const FolderState& b, const std::set<std::string>& ignore) {
  auto ia = a.begin(), ib = b.begin();
  for (;;) {
    while (ia != a.end() && ignore.contains(ia->first)) ++ia;
    while (ib != b.end() && ignore.contains(ib->first)) ++ib;
    if (ia == a.end() || ib == b.end()) return ia == a.end() && ib == b.end();
    if (*ia != *ib) return false;
    ++ia, ++ib;
  }
}

// Returns a copy of base with each named part taken from `from`, or removed when `from` lacks it.
FolderState With(FolderState base, const FolderState& from, const std::set<std::string>& parts) {
  for (const std::string& p : parts) {
    if (const auto it = from.find(p); it != from.end())
      base[p] = it->second;
    else
      base.erase(p);
  }
  return base;
}

std::vector<Phase> BeforeOrAfter(const FolderState& before, const FolderState& after,
                                 const std::set<std::string>& scratch) {
  // The default phases: unchanged, or fully done, ignoring the scratch parts.
  return {{"before", [=](const FolderState& now) { return SameExcept(now, before, scratch); }},
          {"after", [=](const FolderState& now) { return SameExcept(now, after, scratch); }}};
}

Outcome RunIsolated(const std::function<Outcome()>& run) {
  // A run with an empty plan, isolated in a child so that a crash or an exit cannot end the test
  // process.
  const ChildRun child = RunInChild(run, {});
  Outcome o = child.outcome;
  if (child.signaled) o.said += " (killed by a signal)";
  return o;
}

bool AllPoints() {
  // Only the exact value "all" turns on every write point.
  const char* all = std::getenv("TALLYHAWK_CRASH_POINTS");
  return all && std::string(all) == "all";
}

Report RunCrashPoints(const Writer& w, const fs::path& base, const fs::path& work, int everyday) {
  InstallFaultVfs();
  MakeSyncs(false);
  Report report;
  const fs::path stopped = work / "stopped";
  const Whole whole = RunWhole(w, base, work / "after");
  if (!whole.ok) return report;
  report.writes = static_cast<int>(whole.writes);
  // The furthest phase seen so far; a later stop must never show an earlier one.
  int last = 0;
  for (int64_t k : Sample(whole.writes, everyday)) {
    SCOPED_TRACE(w.name + ": stopped before write " + std::to_string(k) + " of " +
                 std::to_string(whole.writes));
    CopyFolder(base, stopped);
    // The child exits just before write k.
    const ChildRun run = RunInChild(w, stopped, {FaultAction::Exit, k});
    if (!run.stopped) {
      ADD_FAILURE() << "the run did not reach the write; it said: " << run.outcome.said;
      // A run that never reached write k would make every later k meaningless, so the loop ends.
      break;
    }
    ++report.points;
    const int phase = PhaseOf(stopped, w, whole.phases, whole.before, whole.after);
    if (phase < 0) break;
    report.phasesSeen[whole.phases[static_cast<size_t>(phase)].name] += 1;
    // Stopping later yet landing in an earlier phase means work that had been committed was lost.
    EXPECT_GE(phase, last) << "back to \"" << whole.phases[static_cast<size_t>(phase)].name
                           << "\" after \"" << whole.phases[static_cast<size_t>(last)].name
                           << "\" at an earlier write: a commit was lost";
    if (k == 1) {
      EXPECT_EQ(phase, 0) << "stopped before its first write, the folder is not as before";
    }
    if (k == whole.writes) {
      EXPECT_EQ(static_cast<size_t>(phase), whole.phases.size() - 1)
          << "stopped before its last write, the work is not done";
    }
    // Run again at the first stop of each phase and every eighth (every stop, with all
    // points): the stops of one phase leave alike what a run again would see.
    const bool again = AllPoints() || phase != last || report.points % 8 == 1;
    last = phase;
    // A run again is checked only where the folder is not already in the last phase.
    if (again && w.rerunFinishes && static_cast<size_t>(phase) + 1 < whole.phases.size())
      ExpectRerunFinishes(w, stopped, whole);
    if (::testing::Test::HasFailure()) break;  // one stop's report is enough
  }
  return report;
}

// Runs each writer and prints its counts, phases and both wall-clock and processor time. It stops
// at the first writer whose run left a failure, returning the points counted so far.
int RunEach(const std::string& what, const std::vector<Writer>& writers,
            const std::function<Report(const Writer&)>& run) {
  int total = 0;
  for (const Writer& w : writers) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds();
    const Report r = run(w);
    total += r.points;
    std::cout << what << ", " << w.name << ": " << r.points << " of " << r.writes << " writes in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
              << " s (" << CpuSeconds() - cpu << " s of processor time);";
    for (const auto& [phase, n] : r.phasesSeen) std::cout << " " << phase << " " << n;
    if (r.failedWithWorkDone) std::cout << "; failed after the commit " << r.failedWithWorkDone;
    std::cout << "\n";
    ::testing::Test::RecordProperty(what + ", " + w.name, r.points);
    if (::testing::Test::HasFailure()) return total;
  }
  std::cout << what << ": " << total << " points\n";
  ::testing::Test::RecordProperty(what, total);
  return total;
}

Report RunWriteFaults(const Writer& w, const fs::path& base, const fs::path& work, int error,
                      const std::string& saying, int everyday) {
  InstallFaultVfs();
  MakeSyncs(false);
  Report report;
  const fs::path failed = work / "failed";
  const Whole whole = RunWhole(w, base, work / "after");
  if (!whole.ok) return report;
  report.writes = static_cast<int>(whole.writes);
  for (int64_t k : Sample(whole.writes, everyday)) {
    SCOPED_TRACE(w.name + ": error " + std::to_string(error) + " from write " + std::to_string(k) +
                 " of " + std::to_string(whole.writes) + " on");
    CopyFolder(base, failed);
    // Sticky: write k and every write after it fail with `error`, so the writer cannot simply
    // retry past the fault.
    const ChildRun run = RunInChild(w, failed, {FaultAction::Fail, k, error, /*sticky=*/true});
    ++report.points;
    const Outcome& o = run.outcome;
    if (run.signaled || o.exitCode == kThrew) {
      ADD_FAILURE() << "the writer crashed: " << o.said;
      break;
    }
    const int phase = PhaseOf(failed, w, whole.phases, whole.before, whole.after);
    if (phase < 0) break;
    report.phasesSeen[whole.phases[static_cast<size_t>(phase)].name] += 1;
    // A writer that exits with 0 must have finished its work. One that fails must say `saying` and
    // name one of the files.
    if (o.exitCode == 0) {
      EXPECT_EQ(static_cast<size_t>(phase), whole.phases.size() - 1)
          << "it said it succeeded, but its work is not done: " << o.said;
    } else {
      // Counts failures that were reported after the work had reached its last phase.
      report.failedWithWorkDone += static_cast<size_t>(phase) + 1 == whole.phases.size();
      EXPECT_NE(o.said.find(saying), std::string::npos) << o.said;
      bool namesAFile = false;
      for (const char* db : kDatabases) namesAFile |= o.said.find(db) != std::string::npos;
      for (const char* file : kTextFiles) namesAFile |= o.said.find(file) != std::string::npos;
      EXPECT_TRUE(namesAFile) << "the message names no file: " << o.said;
    }
    // Unlike RunCrashPoints, this checks a run again after every unfinished point, not only
    // sampled ones.
    if (static_cast<size_t>(phase) + 1 < whole.phases.size()) ExpectRerunFinishes(w, failed, whole);
    if (::testing::Test::HasFailure()) break;
  }
  return report;
}

}  // namespace tallyhawk::testing::crash
