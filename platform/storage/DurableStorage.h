#pragma once

namespace Platform {

// Where the stores' files become durable. Natively a committed SQLite write already is, and this does
// nothing. In the browser the data folder is a file system in memory mirrored to IndexedDB: Mount()
// mounts it and loads what the last visit stored, and Changed() writes it through, so that a tab
// closed right after a write loses nothing.
class DurableStorage {
public:
    // Called by a store after each write that it has made durable on its side.
    static void Changed();
};

}  // namespace Platform
