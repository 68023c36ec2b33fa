#pragma once

namespace Testing {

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
