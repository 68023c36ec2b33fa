#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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
        PreferenceStore::SetBusyTimeout(PreferenceStore::DefaultBusyTimeoutMs);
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

// A store that cannot be read at open is kept beside a fresh one, with one line.
TEST_F(PreferenceStoreTest, AnEmptyOrDamagedFileIsMovedAsideAndAFreshStoreMade) {
    struct Case {
        const char* name;
        std::string content;
        const char* line;
    };
    for (const Case& broken :
         {Case{"empty", "", "was empty"}, Case{"random bytes", std::string(4096, 'x'), "was damaged"}}) {
        SCOPED_TRACE(broken.name);
        Testing::TempDir data;
        std::ofstream(data.Path() / "preferences.db") << broken.content;
        ASSERT_TRUE(PreferenceStore::Open(data.Path()));
        EXPECT_TRUE(log.ExpectError(broken.line));
        PreferenceStore::SetInt("LEVEL", 5);
        PreferenceStore::Close();
        int kept = 0;
        for (auto& entry : std::filesystem::directory_iterator(data.Path())) {
            if (entry.path().filename().string().starts_with("preferences.db.damaged-") &&
                entry.path().extension() != ".db-wal") {
                ++kept;
                EXPECT_EQ(std::filesystem::file_size(entry.path()), broken.content.size());
            }
        }
        EXPECT_EQ(kept, 1);
        ASSERT_TRUE(PreferenceStore::Open(data.Path()));
        EXPECT_EQ(PreferenceStore::GetInt("LEVEL"), 5);
        PreferenceStore::Close();
    }
    EXPECT_EQ(log.Errors().size(), 2u);
}

// Written by another program or an older build: a value beyond 32 bits clamps instead of wrapping.
TEST_F(PreferenceStoreTest, AStoredValueBeyondTheIntRangeClamps) {
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    PreferenceStore::Close();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / "preferences.db").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(raw, "INSERT INTO preferences VALUES ('LEVEL', 99999999999), ('LOW', -99999999999)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL"), INT32_MAX);
    EXPECT_EQ(PreferenceStore::GetInt("LOW"), INT32_MIN);
}

// The file stops taking writes while the game runs: play goes on with the values in memory, one line
// says so, and the writes reach the file once it takes them again.
TEST_F(PreferenceStoreTest, AStoreThatStopsTakingWritesKeepsTheValuesAndRetries) {
    PreferenceStore::SetBusyTimeout(0);
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    PreferenceStore::SetInt("LEVEL", 5);
    // Another connection holds the write lock: every write of the store fails at once (no busy wait).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / "preferences.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    PreferenceStore::SetInt("LEVEL", 6);
    PreferenceStore::SetInt("COINS", 40);
    EXPECT_TRUE(log.ExpectError("Preference store: cannot save"));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(PreferenceStore::HasUnsavedChanges());
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL"), 6);
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 40);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    PreferenceStore::Flush();
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL"), 6);
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 40);
}

}  // namespace
