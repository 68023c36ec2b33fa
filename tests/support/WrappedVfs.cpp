/*
 * Wraps the default VFS so that a layer can replace single file methods. Each file SQLite opens
 * through it is a small File that points to a real file allocated separately, and the forwarding
 * functions swap one for the other before calling the real method. Install must come before a
 * layer sets its own functions, and the WrappedVfs must stay in place while files are open, as
 * they point to its method table.
 */
#include "tests/support/WrappedVfs.h"

#include <cstring>

namespace Testing {
namespace {

sqlite3_file* Real(sqlite3_file* file) {
    return WrappedVfs::Real(file);
}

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
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

// Leaves xRead, xWrite, xTruncate, xSync and xFileSize null, so a layer must set these five before
// a file is opened.
sqlite3_io_methods BaseMethods() {
    sqlite3_io_methods methods{};
    methods.iVersion = 2;  // no memory-mapped I/O: every read goes through xRead
    methods.xLock = Lock;
    methods.xUnlock = Unlock;
    methods.xCheckReservedLock = CheckReservedLock;
    methods.xFileControl = FileControl;
    methods.xSectorSize = SectorSize;
    methods.xDeviceCharacteristics = DeviceCharacteristics;
    methods.xShmMap = WrappedVfs::ShmMap;
    methods.xShmLock = ShmLock;
    methods.xShmBarrier = ShmBarrier;
    methods.xShmUnmap = ShmUnmap;
    return methods;
}

}  // namespace

sqlite3_file* WrappedVfs::Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

int WrappedVfs::Close(sqlite3_file* file) {
    auto* real = Real(file);
    int result = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return result;
}

int WrappedVfs::ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory) {
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, memory);
}

void WrappedVfs::Install(const char* name) {
    // Looked up before registering, or the layer would find itself as the VFS underneath.
    under = sqlite3_vfs_find(nullptr);
    vfs = *under;
    vfs.zName = name;
    // SQLite allocates this many bytes per file, enough for File alone; Open allocates the real
    // file by the size its own VFS asks for.
    vfs.szOsFile = static_cast<int>(sizeof(File));
    vfs.pNext = nullptr;
    methods = BaseMethods();
    methods.xClose = Close;
    sqlite3_vfs_register(&vfs, 1);
}

void WrappedVfs::Uninstall() {
    sqlite3_vfs_unregister(&vfs);
}

int WrappedVfs::Open(bool allowed, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags,
                     std::vector<Pending>* pending) {
    auto* wrapped = reinterpret_cast<File*>(file);
    // SQLite calls xClose even after a failed open when pMethods is set. Null until the open has
    // succeeded, it keeps Close away from a real file that is unset or already freed.
    wrapped->base.pMethods = nullptr;
    if (!allowed) return SQLITE_CANTOPEN;
    wrapped->real = static_cast<sqlite3_file*>(sqlite3_malloc(under->szOsFile));
    if (!wrapped->real) return SQLITE_NOMEM;
    std::memset(wrapped->real, 0, under->szOsFile);
    int result = under->xOpen(under, name, wrapped->real, flags, outFlags);
    if (result != SQLITE_OK) {
        // The same rule applies to the real file: a failed open that set its methods still needs a
        // close.
        if (wrapped->real->pMethods) wrapped->real->pMethods->xClose(wrapped->real);
        sqlite3_free(wrapped->real);
        return result;
    }
    wrapped->pending = pending;
    wrapped->base.pMethods = &methods;
    return SQLITE_OK;
}

}  // namespace Testing
