#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/prefs/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using Platform::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        PreferenceStore::Close();
        for (auto& line : log.Unexpected()) ADD_FAILURE() << "unexpected error line: " << line;
    }
    Testing::LogCapture log;
    Testing::TempDir folder;
};

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheDefault) {
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("LEADERBOARD_POINTS", 20), 20);
    EXPECT_FALSE(PreferenceStore::HasKey("COINS"));
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningAndKeepTheFullIntRange) {
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    PreferenceStore::SetInt("LEVEL", 7);
    PreferenceStore::SetInt("LEVEL", 8);
    PreferenceStore::SetInt("MIN", INT32_MIN);
    PreferenceStore::SetInt("MAX", INT32_MAX);
    PreferenceStore::SetInt("it's", 1);  // quotes in keys are data, not SQL
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL"), 8);
    EXPECT_EQ(PreferenceStore::GetInt("MIN"), INT32_MIN);
    EXPECT_EQ(PreferenceStore::GetInt("MAX"), INT32_MAX);
    EXPECT_EQ(PreferenceStore::GetInt("it's"), 1);
    PreferenceStore::DeleteKey("LEVEL");
    EXPECT_FALSE(PreferenceStore::HasKey("LEVEL"));
}

TEST_F(PreferenceStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterItReturns) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes, says so, and waits to be killed: it never closes the store.
        if (!PreferenceStore::Open(folder.Path())) _exit(1);
        PreferenceStore::SetInt("COINS", 1234);
        char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);

    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 1234);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotHoldTheStoreIsRefusedAndTheStoreKeepsWorking) {
    std::ofstream(folder.Path() / "file") << "not a folder";
    EXPECT_FALSE(PreferenceStore::Open(folder.Path() / "file"));
    EXPECT_TRUE(log.ExpectError("Preference store: cannot open"));
    PreferenceStore::SetInt("COINS", 3);
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 3);
}

TEST_F(PreferenceStoreTest, ACorruptFileIsReportedNotCrashedOn) {
    std::ofstream(folder.Path() / "preferences.db") << std::string(4096, 'x');
    EXPECT_FALSE(PreferenceStore::Open(folder.Path()));
    EXPECT_TRUE(log.ExpectError("Preference store"));
}

}  // namespace
