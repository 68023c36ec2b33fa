/*
 * A SQLite VFS that forwards to the real one but makes a chosen call fail with the matching I/O
 * error. The hooked operations pass through one counter, which decides whether this call fails
 * before anything reaches the real file. A test creates the object, sets the failing call with
 * FailAt, runs its database work, and then reads Calls and Failed.
 */
#include "tests/support/FaultVfs.h"

#include <memory>

#include "tests/support/WrappedVfs.h"

namespace Testing {
namespace {

struct FaultState {
    WrappedVfs wrapper;
    long calls = 0;
    // Counted from 1; 0 means that no call fails and calls are only counted.
    long failAt = 0;
    bool persistent = false;
    bool failed = false;
};
// The hooks are plain functions that find their state here, so only one FaultVfs can be in use at
// a time.
std::unique_ptr<FaultState> fault;

// Counts one call; true when it must fail.
bool Fault() {
    // Counting comes first: with failAt 3, calls 1 and 2 pass and the third fails. If persistent,
    // the fourth and later ones fail too.
    ++fault->calls;
    bool fail = fault->failAt > 0 &&
                (fault->calls == fault->failAt || (fault->persistent && fault->calls > fault->failAt));
    fault->failed |= fail;
    return fail;
}

int FaultRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (Fault()) return SQLITE_IOERR_READ;
    // The real method must be given the real file, not the wrapper around it.
    return WrappedVfs::Real(file)->pMethods->xRead(WrappedVfs::Real(file), buffer, amount, offset);
}
int FaultWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (Fault()) return SQLITE_IOERR_WRITE;
    return WrappedVfs::Real(file)->pMethods->xWrite(WrappedVfs::Real(file), buffer, amount, offset);
}
int FaultTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (Fault()) return SQLITE_IOERR_TRUNCATE;
    return WrappedVfs::Real(file)->pMethods->xTruncate(WrappedVfs::Real(file), size);
}
// Counted, not done: these tests are about failures, not durability, and a real sync only costs time.
int FaultSync(sqlite3_file*, int) {
    return Fault() ? SQLITE_IOERR_FSYNC : SQLITE_OK;
}
int FaultFileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (Fault()) return SQLITE_IOERR_FSTAT;
    return WrappedVfs::Real(file)->pMethods->xFileSize(WrappedVfs::Real(file), size);
}
int FaultShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory) {
    if (Fault()) return SQLITE_IOERR_SHMMAP;
    return WrappedVfs::Real(file)->pMethods->xShmMap(WrappedVfs::Real(file), page, size, extend, memory);
}

int FaultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    return fault->wrapper.Open(!Fault(), name, file, flags, outFlags);
}
int FaultDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
    if (Fault()) return SQLITE_IOERR_DELETE;
    return fault->wrapper.under->xDelete(fault->wrapper.under, name, syncDirectory);
}

}  // namespace

FaultVfs::FaultVfs() {
    fault = std::make_unique<FaultState>();
    fault->wrapper.Install("fault");
    // The hooks go in after Install, so nothing it writes to these tables can replace them.
    fault->wrapper.vfs.xOpen = FaultOpen;
    fault->wrapper.vfs.xDelete = FaultDelete;
    auto& methods = fault->wrapper.methods;
    methods.xRead = FaultRead;
    methods.xWrite = FaultWrite;
    methods.xTruncate = FaultTruncate;
    methods.xSync = FaultSync;
    methods.xFileSize = FaultFileSize;
    methods.xShmMap = FaultShmMap;
}

FaultVfs::~FaultVfs() {
    // The registered VFS lives inside the state, so it has to be uninstalled before the state is
    // freed.
    fault->wrapper.Uninstall();
    fault.reset();
}

void FaultVfs::FailAt(long call, bool persistent) {
    // Restarting the count makes the call number relative to this point, not to the opening of the
    // database.
    fault->calls = 0;
    fault->failAt = call;
    fault->persistent = persistent;
    fault->failed = false;
}

long FaultVfs::Calls() const {
    return fault->calls;
}

bool FaultVfs::Failed() const {
    return fault->failed;
}

}  // namespace Testing
