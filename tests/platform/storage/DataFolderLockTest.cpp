#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/storage/DataFolderLock.h"
#include "tests/support/TempDir.h"

using Platform::DataFolderLock;

namespace {

// A child process holds the folder; the test is refused while it lives and takes the folder once the
// kernel has dropped the child's lock (killed: no clean-up of its own ran).
TEST(DataFolderLockTest, AFolderHeldByAnotherProcessIsRefusedUntilThatProcessDies) {
    Testing::TempDir folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto lock = DataFolderLock::Acquire(folder.Path(), error);
        char held = lock ? 1 : 0;
        if (write(ready[1], &held, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(folder.Path(), error));
    EXPECT_EQ(error, "The data folder '" + folder.Path().string() + "' is in use by another running game");

    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    error.clear();
    auto lock = DataFolderLock::Acquire(folder.Path(), error);
    EXPECT_TRUE(lock) << error;
    // In one process too, a second holder is refused while the first lives.
    EXPECT_FALSE(DataFolderLock::Acquire(folder.Path(), error));
}

TEST(DataFolderLockTest, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    Testing::TempDir folder;
    Testing::TempDir elsewhere;
    auto target = elsewhere.Path() / "target";
    std::filesystem::create_symlink(target, folder.Path() / DataFolderLock::FileName);
    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(folder.Path(), error));
    EXPECT_NE(error.find("is a link: it is not followed"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing was made through the link";
}

}  // namespace
