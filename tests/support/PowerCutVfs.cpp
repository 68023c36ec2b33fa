/*
 * Keeps writes and truncations in memory, one ordered list per file, and plays them onto the real
 * file when SQLite syncs it. Reads and size queries lay the same list over the real file, so
 * SQLite sees its own unsynced changes. Each open file holds a plain pointer to its list, which
 * the shared state owns. A power cut sets a flag that makes the replaced methods fail, and empties
 * the lists.
 */
#include "tests/support/PowerCutVfs.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/WrappedVfs.h"

namespace Testing {
namespace {

struct PowerState {
    WrappedVfs wrapper;
    bool off = false;
    // Per file (by name; a nameless temporary file has its own), the writes since its last sync. They
    // outlive a close, as a disk cache's do, so that the next open of the file sees them.
    std::map<std::string, std::unique_ptr<std::vector<WrappedVfs::Pending>>> pending;
    std::vector<std::unique_ptr<std::vector<WrappedVfs::Pending>>> nameless;
};
// SQLite calls the functions below through plain function pointers, so they find their state here.
// It holds one layer's state, so only one PowerCutVfs may live at a time.
std::unique_ptr<PowerState> power;

std::vector<WrappedVfs::Pending>& PendingOf(sqlite3_file* file) {
    return *reinterpret_cast<WrappedVfs::File*>(file)->pending;
}

// Replays the list over the real size, in order, because a truncation can shrink what a later
// write extends again. With 100 real bytes, a truncation to 40 and then 10 bytes written at 60,
// the size goes 100, 40, 70.
int PowerFileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (power->off) return SQLITE_IOERR_FSTAT;
    int result = WrappedVfs::Real(file)->pMethods->xFileSize(WrappedVfs::Real(file), size);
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
    result = WrappedVfs::Real(file)->pMethods->xRead(WrappedVfs::Real(file), buffer, amount, offset);
    // A short read is no failure yet: pending writes may supply the bytes the real file lacks.
    if (result != SQLITE_OK && result != SQLITE_IOERR_SHORT_READ) return result;
    for (auto& write : PendingOf(file)) {
        if (write.truncate) {
            // Zeroes what lies past the cut, so that a later write beyond it leaves a gap of zeros
            // and not old bytes. Reading 100 bytes at 50 with a cut at 80 clears 70 bytes from out
            // + 30.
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
    // Judged by the size with pending writes included. With a size of 120, reading 100 bytes at 50
    // gives 70 valid bytes; the other 30 are zeroed, as SQLite requires of a short read.
    if (offset + amount <= size) return SQLITE_OK;
    sqlite3_int64 valid = std::max<sqlite3_int64>(size - offset, 0);
    std::memset(out + valid, 0, static_cast<std::size_t>(amount - valid));
    return SQLITE_IOERR_SHORT_READ;
}

int PowerWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (power->off) return SQLITE_IOERR_WRITE;
    auto* bytes = static_cast<const char*>(buffer);
    // The bytes are copied because SQLite may reuse its buffer once the call returns.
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
    auto* real = WrappedVfs::Real(file);
    for (auto& write : PendingOf(file)) {
        int result = write.truncate
                         ? real->pMethods->xTruncate(real, write.offset)
                         : real->pMethods->xWrite(real, write.bytes.data(),
                                                  static_cast<int>(write.bytes.size()), write.offset);
        // The list stays whole on a failure, so a later sync plays it again from the first write.
        if (result != SQLITE_OK) return result;
    }
    PendingOf(file).clear();
    return real->pMethods->xSync(real, flags);
}

int PowerShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory) {
    if (power->off) return SQLITE_IOERR_SHMMAP;
    return WrappedVfs::ShmMap(file, page, size, extend, memory);
}

int PowerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // The lists sit behind unique_ptr so that their addresses hold when the nameless vector grows.
    auto& pending = name ? power->pending[name] : power->nameless.emplace_back();
    if (!pending) pending = std::make_unique<std::vector<WrappedVfs::Pending>>();
    return power->wrapper.Open(!power->off, name, file, flags, outFlags, pending.get());
}
int PowerDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
    if (power->off) return SQLITE_IOERR_DELETE;
    // Without this, a new file of the same name would inherit the deleted one's writes.
    power->pending.erase(name);
    return power->wrapper.under->xDelete(power->wrapper.under, name, syncDirectory);
}

}  // namespace

PowerCutVfs::PowerCutVfs() {
    power = std::make_unique<PowerState>();
    power->wrapper.Install("power-cut");
    // The replacements must follow Install, which overwrites both tables.
    power->wrapper.vfs.xOpen = PowerOpen;
    power->wrapper.vfs.xDelete = PowerDelete;
    auto& methods = power->wrapper.methods;
    methods.xRead = PowerRead;
    methods.xWrite = PowerWrite;
    methods.xTruncate = PowerTruncate;
    methods.xSync = PowerSync;
    methods.xFileSize = PowerFileSize;
    methods.xShmMap = PowerShmMap;
}

PowerCutVfs::~PowerCutVfs() {
    // Unregistered first, since SQLite's list of VFSs points into the state freed next.
    power->wrapper.Uninstall();
    power.reset();
}

void PowerCutVfs::PowerCut() {
    power->off = true;
    // Emptied but not erased: open files still point to these lists.
    for (auto& [name, pending] : power->pending) pending->clear();
    for (auto& pending : power->nameless) pending->clear();
}

}  // namespace Testing
