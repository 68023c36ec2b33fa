#pragma once

namespace Platform {

// Where the stores' files become durable. Natively a committed SQLite write already is, and this does
// nothing. In the browser the data folder is a file system in memory mirrored to IndexedDB: the page
// mounts it and loads what the last visit stored before main(), and Changed() writes it through at once,
// so that a tab closed right after a write loses nothing. The page retries a write that fails or is never
// answered until one lands.
class DurableStorage {
public:
    // Called by a store after each write that it has made durable on its side.
    static void Changed();
    // Whether writes are not becoming durable now (the browser's storage takes none): the window says that
    // progress is not being saved, as for a store that takes no writes.
    static bool Failing();
};

}  // namespace Platform
