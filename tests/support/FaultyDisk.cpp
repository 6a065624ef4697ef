/*
 * Puts a thin SQLite VFS in front of the default one so tests can make the disk run full, refuse
 * new files or turn read-only. While a FaultyDisk is installed the shim is the default VFS, so
 * databases opened without naming a VFS go through Open, which wraps the real file in a ShimFile.
 * Calls on that file are forwarded to the real one, with the fault checks made in Write, Truncate,
 * Sync, Open, Delete and Access. The switches and counters are global and are read at each call,
 * so a fault set in mid-test also affects files already open.
 */
#include "tests/support/FaultyDisk.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace test {
namespace {

// budget counts only while limited is set. refused counts failed writes and syncs, and creations
// stopped by refuseNew; truncates and deletes turned down in read-only mode are not counted.
struct Faults {
    bool limited = false;
    int64_t budget = 0;
    bool refuseNew = false;
    bool readOnly = false;
    int64_t refused = 0;
    int64_t written = 0;
};

Faults g_faults;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
bool g_installed = false;

// SQLite sees only the base, so it must stay the first member for the casts between the two
// pointer types to hold.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;  // follows this struct in the same allocation
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Checked before the budget, so a read-only refusal uses none of it.
    if (g_faults.readOnly) {
        ++g_faults.refused;
        return SQLITE_READONLY;
    }
    // With a budget of 100, a write of 4096 puts its first 100 bytes on disk, adds 100 to written
    // and 1 to refused, leaves a budget of 0 and reports SQLITE_FULL. A write exactly as large as
    // the budget still succeeds.
    if (g_faults.limited && amount > g_faults.budget) {
        // A full disk takes what fits and refuses the rest.
        ++g_faults.refused;
        const int part = static_cast<int>(std::max<int64_t>(g_faults.budget, 0));
        if (part > 0) Real(f)->pMethods->xWrite(Real(f), buffer, part, offset);
        g_faults.written += part;
        g_faults.budget = 0;
        return SQLITE_FULL;
    }
    if (g_faults.limited) g_faults.budget -= amount;
    g_faults.written += amount;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_faults.readOnly) return SQLITE_READONLY;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // A budget used up to the last byte fails the sync even if every write before it fitted, so a
    // save can also break at the flush.
    if (g_faults.limited && g_faults.budget <= 0) {
        ++g_faults.refused;
        return SQLITE_IOERR_FSYNC;
    }
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

// Version 3 tells SQLite that the shared-memory and fetch entries may be called; they go straight
// to the real file's table, which must therefore offer them too.
const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

// Asks the real VFS directly, so the faults do not colour the answer. A null name or a failed
// query counts as not existing.
bool Exists(const char* name) {
    int result = 0;
    return name && g_real->xAccess(g_real, name, SQLITE_ACCESS_EXISTS, &result) == SQLITE_OK &&
           result != 0;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after a failed open only if pMethods is set, so clearing it first makes
    // the early returns below need no cleanup.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Temporary files come with a null name and so never count as created here; they still open
    // while new files are refused.
    const bool creates = (flags & SQLITE_OPEN_CREATE) && name && !Exists(name);
    if ((g_faults.refuseNew || g_faults.readOnly) && creates) {
        // A reader asking for its shared-memory file is not a write; count only refused saves.
        if (g_faults.refuseNew) ++g_faults.refused;
        return SQLITE_CANTOPEN;
    }
    if (g_faults.readOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // As the real layer does for a file it may not write: open it for reading, and say so.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK && shim->real->pMethods) shim->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (g_faults.readOnly) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    const int rc = g_real->xAccess(g_real, name, flags, out);
    // Only the question whether a file is writable is answered differently; existence checks stay
    // truthful, so SQLite still finds the files that are there.
    if (rc == SQLITE_OK && g_faults.readOnly && flags == SQLITE_ACCESS_READWRITE) *out = 0;
    return rc;
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return g_real->xDlOpen(g_real, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    g_real->xDlError(g_real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_real->xDlSym(g_real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    g_real->xDlClose(g_real, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return g_real->xRandomness(g_real, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
    return g_real->xSleep(g_real, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

}  // namespace

FaultyDisk::FaultyDisk() {
    // Comes before the early return so that each new FaultyDisk starts with no faults and zeroed
    // counters, even if the shim is already installed.
    g_faults = {};
    if (g_installed) return;
    sqlite3_initialize();
    // Must be read before the shim is registered: afterwards the default would be the shim itself,
    // and every forwarded call would loop back into it.
    g_real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes per open file, which makes room for the real VFS's file
    // object straight after the ShimFile, where Open points real.
    g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "tidebreak-faulty-disk";
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, so the code under test needs no change to go through it.
    sqlite3_vfs_register(&g_vfs, 1);
    g_installed = true;
}

// Clears the faults and makes the real VFS the default again for later opens.
FaultyDisk::~FaultyDisk() {
    g_faults = {};
    if (!g_installed) return;
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(g_real, 1);
    g_installed = false;
}

// The budget starts from this call and replaces an earlier one; with 0, the next non-empty write
// and the next sync both fail.
void FaultyDisk::FailWritesAfter(int64_t bytes) {
    g_faults.limited = true;
    g_faults.budget = bytes;
}
void FaultyDisk::RefuseNewFiles(bool refuse) {
    g_faults.refuseNew = refuse;
}
void FaultyDisk::SetReadOnly(bool readOnly) {
    g_faults.readOnly = readOnly;
}
// Lifts the faults but keeps refused and written, so a test can still read what happened after the
// disk works again.
void FaultyDisk::Recover() {
    g_faults.limited = g_faults.refuseNew = g_faults.readOnly = false;
    g_faults.budget = 0;
}
int64_t FaultyDisk::refused() const {
    return g_faults.refused;
}
int64_t FaultyDisk::bytesWritten() const {
    return g_faults.written;
}

}  // namespace test
