#pragma once

#include <sqlite3.h>

#include <vector>

namespace Testing {

// What the tests' SQLite VFS layers share: a VFS over the system's own, made the default while it is
// installed, whose files pass every method through to the real file unless the layer replaces it.
struct WrappedVfs {
    // A write held back until its file is synced: bytes at an offset, or a truncation to the offset.
    struct Pending {
        sqlite3_int64 offset;
        std::vector<char> bytes;
        bool truncate;
    };
    // A layer's file: SQLite allocates it (szOsFile bytes), and the real file is allocated beside it.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        std::vector<Pending>* pending;  // the power-cut layer's held writes
    };

    sqlite3_vfs vfs{};
    sqlite3_vfs* under = nullptr;
    sqlite3_io_methods methods{};

    // Over the current default VFS, as the default under `name`, with the pass-through methods.
    void Install(const char* name);
    void Uninstall();
    // Opens the real file behind `file`; fails (and opens nothing) when the open is not `allowed`.
    int Open(bool allowed, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags,
             std::vector<Pending>* pending = nullptr);

    static sqlite3_file* Real(sqlite3_file* file);
    // Closes and frees the real file.
    static int Close(sqlite3_file* file);
    static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory);
};

}  // namespace Testing
