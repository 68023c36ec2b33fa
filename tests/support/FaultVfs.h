#pragma once

#include <sqlite3.h>

namespace Testing {

// An SQLite VFS over the system's own that counts the I/O calls made on the files opened through it
// (open, read, write, truncate, sync, size, delete, shared-memory map) and can make them fail: the Nth
// call only (a passing fault) or every call from the Nth on (a disk gone bad). While it lives it is the
// default VFS, so the stores use it without knowing.
class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Fails call number `call` (counted from 1, from now); 0: no fault.
    void FailAt(long call, bool persistent = false);
    long Calls() const;
    // Whether a call has failed since the last FailAt.
    bool Failed() const;
};

// An SQLite VFS over the system's own that keeps every write in memory until its file is synced, as a
// disk cache does. PowerCut() drops what was not synced and fails every call from then on, as a machine
// that lost power; what is on disk is then exactly what had been synced. The default VFS while it lives.
class PowerCutVfs {
public:
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    void PowerCut();
};

}  // namespace Testing
