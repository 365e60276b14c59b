// FaultVfs: a test-only SQLite VFS that wraps the default one and counts every write
// that reaches a file (xWrite, xTruncate, xSync), to stop or fail a writer at its
// k-th write. Installed as SQLite's default VFS, so it serves every connection of
// the process, the store's included, without any hook in the program.
//
// The text files (PREFRNCE.nfl, Handicap.chn, settings.toml) are written with write,
// fsync and rename: an executable that links this library has those calls wrapped at
// link time (--wrap), and a write to a regular file, an fsync (of a file or of the
// folder the rename changed) and a rename each count as a write on the same counter,
// so a writer of both kinds is stopped at its k-th write of either. A failed text-file
// write returns -1 with ENOSPC for SQLITE_FULL, else EIO.
//
//  - Exit at write k: the process ends with _exit(kCrashExitCode) just before write k
//    reaches the file, as a kill -9 at that instant would leave it (what was written
//    before stays, nothing after it happens). Run the writer in a forked child.
//  - Fail at write k (and, with `sticky`, at every write after it): the write returns
//    the given SQLite error (SQLITE_FULL: a full disk; SQLITE_IOERR_WRITE ...) and the
//    file is untouched.
#pragma once

#include <cstdint>

namespace tallyhawk::testing {

inline constexpr int kCrashExitCode = 77;

enum class FaultAction { None, Exit, Fail };

struct FaultPlan {
  FaultAction action = FaultAction::None;
  int64_t atWrite = 0;  // 1 = the first write after ArmFault
  int errorCode = 0;    // for Fail: an SQLite (extended) result code
  bool sticky = false;  // for Fail: every write from atWrite on fails
};

// Registers the wrapper as the default VFS (once; later calls do nothing). Call it
// before the first connection is opened.
void InstallFaultVfs();
// Counts writes from 0 again and applies `plan` to them.
void ArmFault(const FaultPlan& plan);
void DisarmFault();
// With false, syncs are counted (and stopped or failed at) as ever but not made: a
// stop models a killed process, whose written pages the system keeps, and the tests
// run many times faster without waiting for the disk.
void MakeSyncs(bool made);

// Writes counted since the last ArmFault (or DisarmFault).
int64_t WritesCounted();
// Faults returned since the last ArmFault.
int64_t FaultsReturned();

}  // namespace tallyhawk::testing
