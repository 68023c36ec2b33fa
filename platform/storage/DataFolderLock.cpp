/*
 * Guards a data folder with a kernel lock on a file inside it. Acquire opens the file, tries the
 * lock and hands the descriptor to the returned object, whose destructor closes it and so lets the
 * lock go. The file itself stays in the folder.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {

#ifdef __EMSCRIPTEN__
// The descriptor -1 marks an object that holds nothing and closes nothing.
std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path&, std::string&) {
    return std::make_unique<DataFolderLock>(-1);
}
#else
std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
    auto file = folder / FileName;
    // Never through a link: the lock file is the folder's own.
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        // ELOOP is what O_NOFOLLOW reports for a link in the file's place.
        error =
            errno == ELOOP
                ? fmt::format("The data folder's lock file '{}' is a link: it is not followed", file.string())
                : fmt::format("Cannot make the lock file '{}': {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting. The lock belongs to this opening
    // of the file, so a second Acquire in the same process is refused too.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return std::make_unique<DataFolderLock>(descriptor);
    // The message is built before the close, which may change errno.
    error = errno == EWOULDBLOCK
                ? fmt::format("The data folder '{}' is in use by another running game", folder.string())
                : fmt::format("Cannot lock the data folder '{}': {}", folder.string(), std::strerror(errno));
    ::close(descriptor);
    return nullptr;
}
#endif

DataFolderLock::~DataFolderLock() {
    if (_descriptor >= 0) ::close(_descriptor);
}

}  // namespace Platform
