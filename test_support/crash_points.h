// Crash points and write faults: a writer (an operation that changes a data folder) is
// run in a child process on a copy of a folder and stopped at its k-th write (the
// child ends with _exit just before the write, as a kill -9 at that instant would
// leave the files) or given a full disk or an I/O error from its k-th write on. What
// it left is then checked:
//  - SQLite's integrity check passes on each of nfl.db1, nfl.db2 and nfl.db3;
//  - the folder is in one of the states the writer may leave (its phases: by default
//    the state before it and the state after a whole run), every table and text file
//    it does not change as it was;
//  - the phases never go back as k grows: a commit made before write k is there
//    after a stop at any later write (every acknowledged commit is kept);
//  - run again after a stop that left its work undone, the writer leaves what an
//    uninterrupted run leaves.
// The everyday test run takes an even sample of each writer's writes (the first and
// the last among them); TALLYHAWK_CRASH_POINTS=all in the environment takes every one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tallyhawk::testing::crash {

// A data folder's content by part: "nfl.db1 integrity" (what SQLite's integrity check
// says), "nfl.db1/Complete" (a table's definition and its indexes', then its rows in
// rowid order, every column), "PREFRNCE.nfl" (a text file), "view:NAME" (a writer's
// own query).
using FolderState = std::map<std::string, std::string>;

struct View {
  std::string name, dbFile, sql;
};

FolderState ReadState(const std::filesystem::path& dir, const std::vector<View>& views = {});

// Makes `to` a copy of the files of `from`.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// `a` and `b` alike in every part but those of `ignore`.
bool SameExcept(const FolderState& a, const FolderState& b, const std::set<std::string>& ignore);
// `base` with the parts `parts` taken from `from`.
FolderState With(FolderState base, const FolderState& from, const std::set<std::string>& parts);

// What one run of a writer said.
struct Outcome {
  int exitCode = 0;
  std::string said;
};

// A state a stop may leave.
struct Phase {
  std::string name;
  std::function<bool(const FolderState& now)> holds;
};

struct Writer {
  std::string name;
  std::function<Outcome(const std::filesystem::path& dir)> run;
  std::vector<View> views;
  // Parts a stop may leave in any state: work tables that the next run starts afresh.
  std::set<std::string> scratch;
  // The states a stop may leave, in the order the writer passes through them. Unset:
  // the state before and the state after (the writer is all or nothing).
  std::function<std::vector<Phase>(const FolderState& before, const FolderState& after,
                                   const std::set<std::string>& scratch)>
      phases;
  // Run again after a stop that left its work undone, the writer finishes it (false:
  // it would refuse).
  bool rerunFinishes = true;
};

// The phases of an all-or-nothing writer.
std::vector<Phase> BeforeOrAfter(const FolderState& before, const FolderState& after,
                                 const std::set<std::string>& scratch);

// Runs `run` in a child process (exit code -1 when a signal ended it; 3 when it threw).
Outcome RunIsolated(const std::function<Outcome()>& run);

// True when TALLYHAWK_CRASH_POINTS=all asks for every write of every writer.
bool AllPoints();

struct Report {
  int writes = 0;  // of one whole run
  int points = 0;  // stops (or faults) checked
  std::map<std::string, int> phasesSeen;
  int failedWithWorkDone = 0;  // faults after the commit: said, the work is whole
};

// Stops `w` at its writes on copies of the data folder `base` (every write, or
// `everyday` of them), `work` being a scratch folder; checks each stop.
Report RunCrashPoints(const Writer& w, const std::filesystem::path& base,
                      const std::filesystem::path& work, int everyday);

// Runs `run` on each writer in turn and prints what each came to under `what` (points,
// writes, time, the phases seen), until one fails. Returns the points in all.
int RunEach(const std::string& what, const std::vector<Writer>& writers,
            const std::function<Report(const Writer&)>& run);

// Gives `w` the SQLite error `error` (SQLITE_FULL, SQLITE_IOERR_WRITE ...; ENOSPC or
// EIO in a text file) at each of its writes and every write after it. The writer must
// not crash; it fails with a message holding `saying` and naming a file of the folder,
// or succeeds with its whole work done; either way the folder is in one of its phases,
// and a run without faults afterwards finishes the work.
Report RunWriteFaults(const Writer& w, const std::filesystem::path& base,
                      const std::filesystem::path& work, int error, const std::string& saying,
                      int everyday);

}  // namespace tallyhawk::testing::crash
