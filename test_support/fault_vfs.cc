/*
 * Wraps the process's default SQLite VFS so that every xWrite, xTruncate and xSync, and every
 * wrapped write, fsync and rename of the program's text files, first passes through BeforeWrite.
 * BeforeWrite bumps one shared counter and, following the armed FaultPlan, either ends the process
 * or returns an error at the chosen write. InstallFaultVfs copies the base VFS, swaps in Open,
 * Delete, Access and FullPathname, and registers the copy as the default. Open lays each FaultFile
 * header in front of the base VFS's own file object, inside the same allocation, and every I/O
 * method forwards to that object. The plan and counters are process globals that ArmFault resets.
 */
#include "test_support/fault_vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tallyhawk::testing {
namespace {

// Null until InstallFaultVfs runs; it guards against a second install and is the VFS every
// forwarding call reaches.
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;
FaultPlan g_plan;
// One counter for database and text-file writes alike, so write k may be of either kind; the first
// write after ArmFault makes it 1, matching atWrite = 1.
int64_t g_writes = 0;
int64_t g_faults = 0;
bool g_syncsMade = true;

// Our file: the header SQLite sees, followed by the base VFS's own file object.
struct FaultFile {
  // Must come first, so the sqlite3_file* SQLite passes can be cast to FaultFile*; its pMethods is
  // the table SQLite calls.
  sqlite3_file base;
  // Points just past this header, into the extra bytes that szOsFile reserves for the base VFS's
  // file.
  sqlite3_file* real;
  // SQLite's filename pointer as given, used only in the trace line.
  const char* name;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

// Called before every write; returns the error to give instead, or SQLITE_OK.
int BeforeWrite(const char* what = "text", const char* name = "") {
  // The count rises before the plan is consulted, so the number in the trace is the number atWrite
  // refers to.
  ++g_writes;
  // TALLYHAWK_FAULT_TRACE=1 lists the writes (to find what a crash point stopped).
  static const bool trace = std::getenv("TALLYHAWK_FAULT_TRACE") != nullptr;
  if (trace)
    std::fprintf(stderr, "write %lld (process %d): %s %s\n", static_cast<long long>(g_writes),
                 static_cast<int>(::getpid()), what, name);
  switch (g_plan.action) {
    case FaultAction::None:
      return SQLITE_OK;
    case FaultAction::Exit:
      // Only the exact write ends the process. With atWrite = 3, writes 1 and 2 reach their files
      // and the process exits before write 3.
      if (g_writes == g_plan.atWrite) ::_exit(kCrashExitCode);
      return SQLITE_OK;
    case FaultAction::Fail:
      // With atWrite = 3 and sticky set, writes 1 and 2 pass and 3, 4, ... fail. Without sticky,
      // only write 3 fails and 4 on pass.
      if (g_writes == g_plan.atWrite || (g_plan.sticky && g_writes > g_plan.atWrite)) {
        ++g_faults;
        return g_plan.errorCode;
      }
      return SQLITE_OK;
  }
  // Reached only by a value outside the three enumerators.
  return SQLITE_OK;
}

int Close(sqlite3_file* f) {
  // Forwards the close only when the base file has methods, then clears the header's so the file
  // is not closed twice.
  int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  // A nonzero code returns before the base write, so the file is left untouched.
  if (int rc = BeforeWrite("write", reinterpret_cast<FaultFile*>(f)->name)) return rc;
  return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (int rc = BeforeWrite("truncate", reinterpret_cast<FaultFile*>(f)->name)) return rc;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (int rc = BeforeWrite("sync", reinterpret_cast<FaultFile*>(f)->name))
    return rc == SQLITE_IOERR_WRITE ? SQLITE_IOERR_FSYNC : rc;
  // With syncs switched off, a sync is still counted and can be stopped or failed, but when it
  // passes it reports success without reaching the disk.
  return g_syncsMade ? Real(f)->pMethods->xSync(Real(f), flags) : SQLITE_OK;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
// No memory-mapped reads: every page goes through Read, and writes through Write.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 tells SQLite that the table holds the shared-memory members and also xFetch and
// xUnfetch.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<FaultFile*>(f);
  // file + 1 is the first byte after the header; szOsFile, set in InstallFaultVfs, makes room for
  // the base object there.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->name = name ? name : "";
  // Zeroed so that the base object's pMethods stays null unless the base xOpen sets it.
  std::memset(file->real, 0, static_cast<size_t>(g_base->szOsFile));
  int rc = g_base->xOpen(g_base, name, file->real, flags, outFlags);
  // The header gets these methods only when the base open produced a file, so a failed open leaves
  // SQLite nothing to close.
  f->pMethods = file->real->pMethods ? &kMethods : nullptr;
  return rc;
}

// Deletes pass straight to the base VFS and are not counted as writes.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return g_base->xDelete(g_base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_base->xAccess(g_base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_base->xFullPathname(g_base, name, n, out);
}

}  // namespace

void InstallFaultVfs() {
  if (g_base) return;
  // A null name asks SQLite for the current default VFS.
  g_base = sqlite3_vfs_find(nullptr);
  // Copying the whole struct keeps every member not replaced below pointing at the base's
  // functions.
  g_vfs = *g_base;  // randomness, sleep, time, dlopen ... as the base has them
  g_vfs.zName = "tallyhawk-fault";
  // SQLite allocates this many bytes for each open file: the FaultFile header plus the base's own
  // file object.
  g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_base->szOsFile;
  g_vfs.pNext = nullptr;
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  // The second argument makes this the default VFS, so any connection opened afterwards without
  // naming a VFS uses it.
  sqlite3_vfs_register(&g_vfs, 1);
}

void ArmFault(const FaultPlan& plan) {
  g_plan = plan;
  // Resetting the counters here makes atWrite count from this call.
  g_writes = 0;
  g_faults = 0;
}

// The default plan is None, so writes are still counted but never stopped or failed.
void DisarmFault() { ArmFault(FaultPlan{}); }

// Uses BeforeWrite's default labels, so text-file writes trace as "text" with no name.
int BeforeTextFileWrite() { return BeforeWrite(); }
bool SyncsMade() { return g_syncsMade; }

void MakeSyncs(bool made) { g_syncsMade = made; }

int64_t WritesCounted() { return g_writes; }
int64_t FaultsReturned() { return g_faults; }

}  // namespace tallyhawk::testing

// The text files' writes (see fault_vfs.h): the linker sends the program's calls of
// write, fsync and rename here, and __real_* to the C library.
extern "C" {
ssize_t __real_write(int fd, const void* buf, size_t n);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

namespace {
// Only regular files count; writes to pipes, terminals or sockets pass through uncounted.
bool IsRegularFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}
// -1 with errno set when the write is to fail.
int TextFileWrite() {
  const int rc = tallyhawk::testing::BeforeTextFileWrite();
  if (rc == SQLITE_OK) return 0;
  // SQLITE_FULL becomes ENOSPC and any other code becomes EIO, with -1 returned as the C library
  // would.
  errno = rc == SQLITE_FULL ? ENOSPC : EIO;
  return -1;
}
}  // namespace

ssize_t __wrap_write(int fd, const void* buf, size_t n) {
  // The file type is checked first, so a write to a non-regular descriptor never touches the
  // counter.
  if (IsRegularFile(fd) && TextFileWrite() != 0) return -1;
  return __real_write(fd, buf, n);
}
// A folder's too: the rename reaches the disk with it.
int __wrap_fsync(int fd) {
  // Every fsync is counted, whatever the descriptor refers to.
  if (TextFileWrite() != 0) return -1;
  // With syncs switched off, the call succeeds without reaching the disk.
  return tallyhawk::testing::SyncsMade() ? __real_fsync(fd) : 0;
}
int __wrap_rename(const char* from, const char* to) {
  // A stop or failure here comes before the rename, so the target name still holds its old file.
  if (TextFileWrite() != 0) return -1;
  return __real_rename(from, to);
}
}
