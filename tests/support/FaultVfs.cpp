#include "tests/support/FaultVfs.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

// The file of a wrapping VFS: SQLite allocates szOsFile bytes, this header and then the real file.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file* real;
    // Writes held back until the next sync (power-cut VFS only), in order: a write of bytes at an
    // offset, or a truncation (no bytes) to an offset.
    struct Pending {
        sqlite3_int64 offset;
        std::vector<char> bytes;
        bool truncate;
    };
    std::vector<Pending>* pending;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<WrappedFile*>(file)->real;
}

// What the wrappers share: the system's VFS under them and their file methods.
struct Wrapper {
    sqlite3_vfs vfs{};
    sqlite3_vfs* under = nullptr;
    sqlite3_io_methods methods{};
};

// ---- the fault VFS ----

struct FaultState {
    Wrapper wrapper;
    long calls = 0;
    long failAt = 0;
    bool persistent = false;
    bool failed = false;
};
std::unique_ptr<FaultState> fault;

// Counts one call; true when it must fail.
bool Fault() {
    ++fault->calls;
    bool fail = fault->failAt > 0 &&
                (fault->calls == fault->failAt || (fault->persistent && fault->calls > fault->failAt));
    fault->failed |= fail;
    return fail;
}

int FaultClose(sqlite3_file* file) {
    auto* real = Real(file);
    int result = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return result;
}
int FaultRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (Fault()) return SQLITE_IOERR_READ;
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int FaultWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (Fault()) return SQLITE_IOERR_WRITE;
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int FaultTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (Fault()) return SQLITE_IOERR_TRUNCATE;
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
// Counted, not done: these tests are about failures, not durability, and a real sync only costs time.
int FaultSync(sqlite3_file*, int) {
    return Fault() ? SQLITE_IOERR_FSYNC : SQLITE_OK;
}
int FaultFileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (Fault()) return SQLITE_IOERR_FSTAT;
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int FaultShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory) {
    if (Fault()) return SQLITE_IOERR_SHMMAP;
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, memory);
}

// ---- calls passed straight through, shared by both wrappers ----

int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory) {
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

sqlite3_io_methods BaseMethods() {
    sqlite3_io_methods methods{};
    methods.iVersion = 2;  // no memory-mapped I/O: every read goes through xRead
    methods.xLock = Lock;
    methods.xUnlock = Unlock;
    methods.xCheckReservedLock = CheckReservedLock;
    methods.xFileControl = FileControl;
    methods.xSectorSize = SectorSize;
    methods.xDeviceCharacteristics = DeviceCharacteristics;
    methods.xShmMap = ShmMap;
    methods.xShmLock = ShmLock;
    methods.xShmBarrier = ShmBarrier;
    methods.xShmUnmap = ShmUnmap;
    return methods;
}

// Opens the real file after the wrapper's header; `allowed` says whether this open may go on.
int OpenWrapped(Wrapper& wrapper, bool allowed, sqlite3_filename name, sqlite3_file* file, int flags,
                int* outFlags, std::vector<WrappedFile::Pending>* pending) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->base.pMethods = nullptr;
    if (!allowed) return SQLITE_CANTOPEN;
    wrapped->real = static_cast<sqlite3_file*>(sqlite3_malloc(wrapper.under->szOsFile));
    if (!wrapped->real) return SQLITE_NOMEM;
    std::memset(wrapped->real, 0, wrapper.under->szOsFile);
    int result = wrapper.under->xOpen(wrapper.under, name, wrapped->real, flags, outFlags);
    if (result != SQLITE_OK) {
        if (wrapped->real->pMethods) wrapped->real->pMethods->xClose(wrapped->real);
        sqlite3_free(wrapped->real);
        return result;
    }
    wrapped->pending = pending;
    wrapped->base.pMethods = &wrapper.methods;
    return SQLITE_OK;
}

void Install(Wrapper& wrapper, const char* name) {
    wrapper.under = sqlite3_vfs_find(nullptr);
    wrapper.vfs = *wrapper.under;
    wrapper.vfs.zName = name;
    wrapper.vfs.szOsFile = static_cast<int>(sizeof(WrappedFile));
    wrapper.vfs.pNext = nullptr;
    sqlite3_vfs_register(&wrapper.vfs, 1);
}

int FaultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    return OpenWrapped(fault->wrapper, !Fault(), name, file, flags, outFlags, nullptr);
}
int FaultDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
    if (Fault()) return SQLITE_IOERR_DELETE;
    return fault->wrapper.under->xDelete(fault->wrapper.under, name, syncDirectory);
}

// ---- the power-cut VFS ----

struct PowerState {
    Wrapper wrapper;
    bool off = false;
    // Per file (by name; a nameless temporary file has its own), the writes since its last sync. They
    // outlive a close, as a disk cache's do, so that the next open of the file sees them.
    std::map<std::string, std::unique_ptr<std::vector<WrappedFile::Pending>>> pending;
    std::vector<std::unique_ptr<std::vector<WrappedFile::Pending>>> nameless;
};
std::unique_ptr<PowerState> power;

std::vector<WrappedFile::Pending>& PendingOf(sqlite3_file* file) {
    return *reinterpret_cast<WrappedFile*>(file)->pending;
}

int PowerClose(sqlite3_file* file) {
    // A file closed with writes still pending keeps them pending for the cut: nothing syncs them.
    auto* real = Real(file);
    int result = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return result;
}

int PowerFileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (power->off) return SQLITE_IOERR_FSTAT;
    int result = Real(file)->pMethods->xFileSize(Real(file), size);
    if (result != SQLITE_OK) return result;
    for (auto& write : PendingOf(file))
        *size = write.truncate ? write.offset
                               : std::max<sqlite3_int64>(
                                     *size, write.offset + static_cast<sqlite3_int64>(write.bytes.size()));
    return SQLITE_OK;
}

// The real bytes with the pending writes laid over them in order.
int PowerRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (power->off) return SQLITE_IOERR_READ;
    sqlite3_int64 size = 0;
    int result = PowerFileSize(file, &size);
    if (result != SQLITE_OK) return result;
    auto* out = static_cast<char*>(buffer);
    result = Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
    if (result != SQLITE_OK && result != SQLITE_IOERR_SHORT_READ) return result;
    for (auto& write : PendingOf(file)) {
        if (write.truncate) {
            if (write.offset < offset + amount)
                std::memset(out + std::max<sqlite3_int64>(write.offset - offset, 0), 0,
                            static_cast<std::size_t>(offset + amount - std::max(write.offset, offset)));
            continue;
        }
        sqlite3_int64 from = std::max(offset, write.offset);
        sqlite3_int64 to =
            std::min(offset + amount, write.offset + static_cast<sqlite3_int64>(write.bytes.size()));
        if (from < to)
            std::memcpy(out + (from - offset), write.bytes.data() + (from - write.offset),
                        static_cast<std::size_t>(to - from));
    }
    if (offset + amount <= size) return SQLITE_OK;
    sqlite3_int64 valid = std::max<sqlite3_int64>(size - offset, 0);
    std::memset(out + valid, 0, static_cast<std::size_t>(amount - valid));
    return SQLITE_IOERR_SHORT_READ;
}

int PowerWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (power->off) return SQLITE_IOERR_WRITE;
    auto* bytes = static_cast<const char*>(buffer);
    PendingOf(file).push_back({offset, std::vector<char>(bytes, bytes + amount), false});
    return SQLITE_OK;
}

int PowerTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (power->off) return SQLITE_IOERR_TRUNCATE;
    PendingOf(file).push_back({size, {}, true});
    return SQLITE_OK;
}

// The pending writes reach the disk, in order, and are synced there.
int PowerSync(sqlite3_file* file, int flags) {
    if (power->off) return SQLITE_IOERR_FSYNC;
    auto* real = Real(file);
    for (auto& write : PendingOf(file)) {
        int result = write.truncate
                         ? real->pMethods->xTruncate(real, write.offset)
                         : real->pMethods->xWrite(real, write.bytes.data(),
                                                  static_cast<int>(write.bytes.size()), write.offset);
        if (result != SQLITE_OK) return result;
    }
    PendingOf(file).clear();
    return real->pMethods->xSync(real, flags);
}

int PowerShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory) {
    if (power->off) return SQLITE_IOERR_SHMMAP;
    return ShmMap(file, page, size, extend, memory);
}

int PowerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto& pending = name ? power->pending[name] : power->nameless.emplace_back();
    if (!pending) pending = std::make_unique<std::vector<WrappedFile::Pending>>();
    return OpenWrapped(power->wrapper, !power->off, name, file, flags, outFlags, pending.get());
}
int PowerDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
    if (power->off) return SQLITE_IOERR_DELETE;
    power->pending.erase(name);
    return power->wrapper.under->xDelete(power->wrapper.under, name, syncDirectory);
}

}  // namespace

FaultVfs::FaultVfs() {
    fault = std::make_unique<FaultState>();
    Install(fault->wrapper, "fault");
    fault->wrapper.vfs.xOpen = FaultOpen;
    fault->wrapper.vfs.xDelete = FaultDelete;
    auto& methods = fault->wrapper.methods = BaseMethods();
    methods.xClose = FaultClose;
    methods.xRead = FaultRead;
    methods.xWrite = FaultWrite;
    methods.xTruncate = FaultTruncate;
    methods.xSync = FaultSync;
    methods.xFileSize = FaultFileSize;
    methods.xShmMap = FaultShmMap;
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&fault->wrapper.vfs);
    fault.reset();
}

void FaultVfs::FailAt(long call, bool persistent) {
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

PowerCutVfs::PowerCutVfs() {
    power = std::make_unique<PowerState>();
    Install(power->wrapper, "power-cut");
    power->wrapper.vfs.xOpen = PowerOpen;
    power->wrapper.vfs.xDelete = PowerDelete;
    auto& methods = power->wrapper.methods = BaseMethods();
    methods.xClose = PowerClose;
    methods.xRead = PowerRead;
    methods.xWrite = PowerWrite;
    methods.xTruncate = PowerTruncate;
    methods.xSync = PowerSync;
    methods.xFileSize = PowerFileSize;
    methods.xShmMap = PowerShmMap;
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&power->wrapper.vfs);
    power.reset();
}

void PowerCutVfs::PowerCut() {
    power->off = true;
    for (auto& [name, pending] : power->pending) pending->clear();
    for (auto& pending : power->nameless) pending->clear();
}

}  // namespace Testing
