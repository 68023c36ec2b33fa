#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/BusyTimeout.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using Platform::PreferenceStore;

namespace {

// The names in a folder that start with `prefix`, sorted.
std::vector<std::string> Named(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::BusyTimeout::Set(0); }
    void TearDown() override {
        Platform::BusyTimeout::Set(2000);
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
    // The read above must not have created the key.
    EXPECT_FALSE(PreferenceStore::HasKey("COINS"));
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningAndKeepTheFullIntRange) {
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    PreferenceStore::SetInt("LEVEL", 7);
    // A second write to the same key replaces the first, so 8 is what comes back.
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
    // The fork comes before any Open: an SQLite connection must not be carried into a child
    // process. The parent opens the store only once the child is dead.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes, says so, and waits to be killed: it never closes the store.
        if (!PreferenceStore::Open(folder.Path())) _exit(1);
        PreferenceStore::SetInt("COINS", 1234);
        char done = 1;
        // One byte through the pipe tells the parent that SetInt has returned, so the kill cannot
        // come before the write.
        if (write(ready[1], &done, 1) != 1) _exit(1);
        pause();
        // _exit skips the exit handlers and stream flushes inherited from the test runner, which
        // are the parent's to run.
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save. The value
    // survives only if SetInt had already handed it to the system.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Proves that the child died from the signal and did not leave through one of its _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);

    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 1234);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotHoldTheStoreIsRefusedAndTheStoreKeepsWorking) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Open is given its path as a folder.
    std::ofstream(folder.Path() / "file") << "not a folder";
    EXPECT_FALSE(PreferenceStore::Open(folder.Path() / "file"));
    EXPECT_TRUE(log.ExpectError("Preference store: cannot open"));
    // After a refused Open the value is held in memory and can still be read back.
    PreferenceStore::SetInt("COINS", 3);
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 3);
}

// Only a file that is not a store is moved aside (kept, with one line) for a fresh one. An empty file is an
// empty store: two first launches once took it for damage and moved it away under the other's writes.
TEST_F(PreferenceStoreTest, OnlyAFileThatIsNotAStoreIsMovedAsideAndAnEmptyOneIsAStore) {
    struct Case {
        const char* name;
        std::string content;
        bool movedAside;
    };
    for (const Case& file : {Case{"empty", "", false}, Case{"random bytes", std::string(4096, 'x'), true}}) {
        SCOPED_TRACE(file.name);
        Testing::TempDir data;
        std::ofstream(data.Path() / "preferences.db") << file.content;
        ASSERT_TRUE(PreferenceStore::Open(data.Path()));
        EXPECT_EQ(log.ExpectError("was damaged"), file.movedAside);
        PreferenceStore::SetInt("LEVEL", 5);
        PreferenceStore::Close();
        auto aside = Named(data.Path(), "preferences.db.damaged-");
        ASSERT_EQ(aside.size(), file.movedAside ? 1u : 0u);
        if (file.movedAside) {
            EXPECT_EQ(std::filesystem::file_size(data.Path() / aside[0]), file.content.size());
        }
        ASSERT_TRUE(PreferenceStore::Open(data.Path()));
        EXPECT_EQ(PreferenceStore::GetInt("LEVEL"), 5);
        PreferenceStore::Close();
    }
    EXPECT_EQ(log.Errors().size(), 1u);
}

// A journal that is a folder, or a link where the store or a journal should be: not damage, so the file
// stays as it is, and the store is not opened (one line says why). Nothing is written through a link.
TEST_F(PreferenceStoreTest, AJournalFolderOrALinkIsRefusedAndTheFileKept) {
    Testing::TempDir elsewhere;
    auto target = elsewhere.Path() / "target";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* line;
    };
    const Case cases[] = {
        {"a -wal folder", [](const auto& file) { std::filesystem::create_directory(file.string() + "-wal"); },
         "cannot open"},
        {"the store a link",
         [&](const auto& file) {
             std::filesystem::rename(file, target);
             std::filesystem::create_symlink(target, file);
         },
         "is a link"},
        {"a -wal link",
         [&](const auto& file) { std::filesystem::create_symlink(target, file.string() + "-wal"); },
         "is a link"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        Testing::TempDir data;
        auto file = data.Path() / "preferences.db";
        ASSERT_TRUE(PreferenceStore::Open(data.Path()));
        PreferenceStore::SetInt("LEVEL", 7);
        PreferenceStore::Close();
        std::filesystem::remove(elsewhere.Path() / "target");
        broken.make(file);
        auto before = Testing::TempDir::Read(std::filesystem::exists(target) ? target : file);
        EXPECT_FALSE(PreferenceStore::Open(data.Path()));
        EXPECT_TRUE(log.ExpectError(broken.line));
        EXPECT_EQ(log.Errors().size(), 1u);
        log.Clear();
        EXPECT_TRUE(Named(data.Path(), "preferences.db.").empty()) << "nothing moved aside";
        EXPECT_EQ(Testing::TempDir::Read(std::filesystem::exists(target) ? target : file), before);
    }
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

// Another connection holds the file's lock while the game runs: play goes on with the values in memory,
// one line says so, and the writes reach the file once it takes them again.
TEST_F(PreferenceStoreTest, AStoreThatStopsTakingWritesKeepsTheValuesAndRetries) {
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    PreferenceStore::SetInt("LEVEL", 5);
    // Another connection holds the write lock: every write of the store fails (after its busy wait).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / "preferences.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    PreferenceStore::SetInt("LEVEL", 6);
    PreferenceStore::SetInt("COINS", 40);
    EXPECT_TRUE(log.ExpectError("Preference store: cannot save"));
    EXPECT_TRUE(Named(folder.Path(), "preferences.db.").empty()) << "a lock is no reason to rebuild";
    EXPECT_EQ(PreferenceStore::UnsavedChanges(), "COINS 40, LEVEL 6");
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

// A file that opens but refuses every write (here its -shm is a folder) is rebuilt from the values in
// memory into a fresh file that takes its place; the old one is kept aside with its journals and named.
TEST_F(PreferenceStoreTest, AStoreThatRefusesWritesIsRebuiltFromTheValuesInMemory) {
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    PreferenceStore::SetInt("COINS", 30);
    PreferenceStore::Close();
    std::filesystem::remove(folder.Path() / "preferences.db-shm");
    std::filesystem::create_directory(folder.Path() / "preferences.db-shm");
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    PreferenceStore::SetInt("LEVEL", 4);
    EXPECT_TRUE(log.ExpectError("stopped taking writes"));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());
    auto aside = Named(folder.Path(), "preferences.db.unwritable-");
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(log.Errors()[0].find(aside[0]), std::string::npos) << "the line names the file kept";
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / (aside[0] + "-shm")));
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 30);
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL"), 4);
}

// Where even a fresh file takes nothing (every I/O call fails from now on): one line, the values kept
// in memory, the tries spaced out instead of one per write, and all saved once the disk is back.
// The store's connections close in TearDown, before the VFS they were opened through.
class PreferenceStoreFaultTest : public PreferenceStoreTest {
protected:
    Testing::FaultVfs vfs;
};

TEST_F(PreferenceStoreFaultTest, WhenEvenARebuildFailsTheTriesBackOffAndTheValuesWait) {
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    vfs.FailAt(1, true);
    PreferenceStore::SetInt("COINS", 1);
    const long callsPerTry = vfs.Calls();
    ASSERT_GT(callsPerTry, 0);
    for (int coins = 2; coins <= 200; ++coins) PreferenceStore::SetInt("COINS", coins);
    EXPECT_LE(vfs.Calls(), callsPerTry * 12) << "200 writes, a dozen tries at most";
    EXPECT_TRUE(log.ExpectError("progress is not being saved"));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(PreferenceStore::HasUnsavedChanges());
    EXPECT_EQ(PreferenceStore::UnsavedChanges(), "COINS 200");
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 200);

    vfs.FailAt(0);
    PreferenceStore::Flush();
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());
    EXPECT_TRUE(log.HasInfo("Preference store: progress is saved again"));
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 200);
}

}  // namespace
