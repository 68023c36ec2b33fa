#pragma once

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

}  // namespace Testing
