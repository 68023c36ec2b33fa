/*
 * Drives the analytics SDK through its static entry points against a temporary folder and reads
 * the SQLite outbox back over a separate connection. The usual path is to point the SDK at the
 * folder, step frames until the dependency check is done, log events, step a frame so that they
 * are written, then compare the stored rows and the captured error lines. The SDK's state outlives
 * a test, so it is reset between tests and between the cases of one test. The kill test stands
 * outside the fixture because it forks and steps a World of its own in the child.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/storage/BusyTimeout.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

class AnalyticsSdkTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // With no busy timeout, a lock held by another connection fails the call at once instead
        // of stalling the frame. The tests that hold a lock depend on this, and TearDown puts a
        // waiting time back.
        BusyTimeout::Set(0);
        AnalyticsSdk::SetDataFolder(folder.Path());
    }
    void TearDown() override {
        BusyTimeout::Set(2000);
        // The SDK is static, so without these two calls the next test would start with this one's
        // instance and folder.
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDataFolder({});
        WorldTest::TearDown();
    }
    // Steps frames because the check cannot complete within the call that starts it. The limit of
    // 5 keeps a check that hangs from hanging the test.
    AnalyticsDependencyStatus Check() {
        auto check = AnalyticsSdk::CheckAndFixDependenciesAsync();
        FramesUntil([&] { return check.IsDone(); }, 5);
        return check.Result();
    }
    // Opens a new reading connection at each call, so it sees what has been committed to the file
    // and not what the SDK still queues in memory. A failed open is recorded as a test failure and
    // gives an empty list.
    std::vector<StoredAnalyticsEvent> Stored() {
        std::string error;
        auto outbox = AnalyticsOutbox::OpenForReading(folder.Path(), error);
        EXPECT_TRUE(outbox) << error;
        return outbox ? outbox->ReadAll() : std::vector<StoredAnalyticsEvent>{};
    }
    // Destroyed after TearDown has run, so the SDK is reset while its folder still exists.
    Testing::TempDir folder;
};

TEST_F(AnalyticsSdkTest, TheCheckCompletesOnALaterFrameAndOpensTheOutbox) {
    auto check = AnalyticsSdk::CheckAndFixDependenciesAsync();
    EXPECT_FALSE(check.IsDone());
    // Starting the check is not enough: there is no instance until it has completed as Available.
    EXPECT_FALSE(AnalyticsSdk::DefaultInstance());
    Frames(2);
    ASSERT_TRUE(check.IsDone());
    EXPECT_EQ(check.Result(), AnalyticsDependencyStatus::Available);
    EXPECT_TRUE(AnalyticsSdk::DefaultInstance());
}

TEST_F(AnalyticsSdkTest, AFolderThatCannotBeWrittenFailsTheCheck) {
    // A plain file where the folder should be makes the storage unusable even for root, whom
    // permission bits would not stop.
    std::ofstream(folder.Path() / "not-a-folder") << "x";
    AnalyticsSdk::SetDataFolder(folder.Path() / "not-a-folder");
    EXPECT_EQ(Check(), AnalyticsDependencyStatus::UnavailableStorage);
    EXPECT_TRUE(log.ExpectError("Analytics: the outbox cannot be used"));
    EXPECT_FALSE(AnalyticsSdk::DefaultInstance());
}

// An outbox that cannot be used is kept aside, untouched, and a fresh one takes the events from now on.
TEST_F(AnalyticsSdkTest, AnOutboxThatCannotBeUsedIsMovedAsideAndAFreshOneMade) {
    auto file = folder.Path() / "analytics.db";
    // Makes a sound outbox large enough to be cut: 2000 rows with 200 characters of parameters
    // each are at least 400,000 bytes, so half of the file falls in the middle of its data.
    auto withRows = [&] {
        std::string error;
        auto outbox = AnalyticsOutbox::Open(folder.Path(), error);
        ASSERT_TRUE(outbox) << error;
        std::vector<StoredAnalyticsEvent> rows;
        for (int i = 0; i < 2000; ++i)
            rows.push_back({std::to_string(i), 1, 1, "level_started_0", std::string(200, 'p')});
        ASSERT_TRUE(outbox->Append(rows));
        // Close before removing the journals: SQLite folds the WAL into the main file when the
        // last connection closes, so the rows are all in the file that is cut next.
        outbox.reset();
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    // Three kinds of damage found at different depths: a file of 8192 equal letters has no SQLite
    // header, a halved one has a good header but lacks pages, and the last is a healthy database
    // whose events table has other columns.
    const Case cases[] = {
        {"random bytes", [&] { std::ofstream(file) << std::string(8192, 'z'); }},
        {"cut short",
         [&] {
             withRows();
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"another shape",
         [&] {
             sqlite3* raw = nullptr;
             sqlite3_open(file.c_str(), &raw);
             sqlite3_exec(raw, "CREATE TABLE events (seq INTEGER, note TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(raw);
         }},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        // The instance of the previous case goes before the folder it used is deleted.
        AnalyticsSdk::Reset();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        broken.damage();
        ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
        EXPECT_TRUE(log.ExpectError("Analytics outbox: " + file.string() + " cannot be used"));
        // ExpectError leaves the line it matched in Errors(), so a size of 1 means that the damage
        // was reported by that line and no other.
        EXPECT_EQ(log.Errors().size(), 1u);
        log.Clear();
        // Adds 1 for each main file set aside. The name must begin with the prefix (find gives 0),
        // and journals moved along with it are not counted.
        int kept = 0;
        for (auto& entry : std::filesystem::directory_iterator(folder.Path()))
            kept += entry.path().filename().string().find("analytics.db.damaged-") == 0 &&
                    entry.path().string().find("-wal") == std::string::npos &&
                    entry.path().string().find("-shm") == std::string::npos;
        EXPECT_EQ(kept, 1);
        AnalyticsSdk::LogEvent("after_the_damage");
        Frames();
        auto stored = Stored();
        // One row shows both that the fresh outbox takes writes and that nothing came over from
        // the damaged one, which held 2000 rows in the cut case.
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].name, "after_the_damage");
    }
}

// Not damage: the file and its unsent events stay as they are, and the check says why it failed.
TEST_F(AnalyticsSdkTest, AnOutboxThatCannotOpenForAnotherReasonIsLeftAsItIs) {
    auto file = folder.Path() / "analytics.db";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* line;
    };
    // Each `line` is the part of the error that tells the causes apart. The lock case makes
    // nothing here because its connection has to stay open during the check, so the loop sets it
    // up.
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(file); }, "cannot open"},
        {"a -wal folder", [&] { std::filesystem::create_directory(file.string() + "-wal"); },
         "disk I/O error"},
        {"a lock held elsewhere", [] {}, "database is locked"},
        {"a link", [&] { std::filesystem::create_symlink(folder.Path() / "elsewhere.db", file); },
         "is a link"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        AnalyticsSdk::Reset();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        broken.make();
        sqlite3* other = nullptr;
        if (std::string(broken.name) == "a lock held elsewhere") {
            ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; CREATE TABLE t (x); BEGIN EXCLUSIVE",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        EXPECT_EQ(Check(), AnalyticsDependencyStatus::UnavailableStorage);
        // Both texts must be found although a single line is allowed below, so the cause and the
        // consequence are reported together.
        EXPECT_TRUE(log.ExpectError(broken.line));
        EXPECT_TRUE(log.ExpectError("Analytics: the outbox cannot be used"));
        EXPECT_EQ(log.Errors().size(), 1u) << "one line";
        log.Clear();
        // Closing rolls back the open transaction and frees the lock. In the other cases the
        // pointer is null, which sqlite3_close takes as a no-op.
        sqlite3_close(other);
        for (auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        // The link points at a file that does not exist, so opening through it with leave to
        // create would have made elsewhere.db.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "elsewhere.db"))
            << "nothing made through a link";
    }
}

// An outbox that reads but takes no writes (its -shm is a folder) is rebuilt: its events are copied into
// a fresh file that takes its place, and the old one is kept aside with its journals and named.
TEST_F(AnalyticsSdkTest, AnOutboxThatTakesNoWritesIsRebuiltWithItsEvents) {
    ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
    AnalyticsSdk::LogEvent("before");
    Frames();
    AnalyticsSdk::Reset();
    auto shm = folder.Path() / "analytics.db-shm";
    // Clears the path for the folder if the closed outbox left a file there. When there is none,
    // remove just returns false.
    std::filesystem::remove(shm);
    std::filesystem::create_directory(shm);
    ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
    EXPECT_TRUE(log.ExpectError("stopped taking writes"));
    EXPECT_EQ(log.Errors().size(), 1u);
    // The end of the new name is not known beforehand, so the file is searched for by prefix,
    // passing over its journals.
    std::string aside;
    for (auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        auto name = entry.path().filename().string();
        if (name.starts_with("analytics.db.unwritable-") && !name.ends_with("-shm") &&
            !name.ends_with("-wal"))
            aside = name;
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(log.Errors()[0].find(aside), std::string::npos) << "the line names the file kept";
    // The journals take the new base name too, so the folder that blocked the writes now sits
    // beside the old file and no longer in the way of the fresh one.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / (aside + "-shm")));
    AnalyticsSdk::LogEvent("after");
    Frames();
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "before");
    EXPECT_EQ(stored[1].name, "after");
}

// A disk gone bad mid-run (every I/O call fails): the events wait in memory, the writes are tried ever
// more rarely (not at every frame), and every event reaches the outbox once the disk is back.
TEST_F(AnalyticsSdkTest, AFailingOutboxBacksOffAndKeepsItsEventsUntilItTakesThem) {
    // A SQLite connection keeps the VFS it was opened with, so the fault layer has to be in place
    // before the check opens the outbox.
    Testing::FaultVfs vfs;
    ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
    vfs.FailAt(1, true);
    for (int frame = 0; frame < 1000; ++frame) {
        AnalyticsSdk::LogEvent(fmt::format("frame_{}", frame));
        Frames();
    }
    // Counts the failed writes by their error lines. A try at every frame would give 1000; for
    // scale, waits that doubled from one frame would fit about ten tries into 1000 frames, since 1
    // + 2 + 4 + ... + 512 = 1023.
    int tries = 0;
    for (auto& line : log.Errors()) tries += line.starts_with("Analytics outbox: ") && log.ExpectError(line);
    EXPECT_GE(tries, 3);
    EXPECT_LE(tries, 15) << "1000 frames, a handful of tries";
    EXPECT_EQ(AnalyticsSdk::DefaultInstance()->Queued(), 1000u);

    vfs.FailAt(0);
    // After so many failures the next try may be far off, hence a limit of 600 frames and not one
    // or two.
    ASSERT_TRUE(FramesUntil([] { return AnalyticsSdk::DefaultInstance()->Queued() == 0; }, 600));
    // vfs leaves scope before TearDown runs, so the SDK that writes through it is reset here.
    AnalyticsSdk::Reset();
    EXPECT_EQ(Stored().size(), 1000u);
}

// A frame whose write fails (here another connection holds the lock) keeps its events for a later one.
TEST_F(AnalyticsSdkTest, AFailedWriteKeepsTheBatchForALaterFrame) {
    ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / "analytics.db").c_str(), &other), SQLITE_OK);
    // Takes the write lock without changing anything. Readers can still get in, but the SDK's
    // write at the end of the frame cannot.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    AnalyticsSdk::LogEvent("kept_through_a_failed_write");
    Frames();
    EXPECT_TRUE(log.ExpectError("Analytics outbox: database is locked"));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    Frames(2);  // the frame after a failure waits
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "kept_through_a_failed_write");
}

TEST_F(AnalyticsSdkTest, AFramesEventsReachTheOutboxAtItsEndWithTheirParametersInOrder) {
    ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
    AnalyticsSdk::LogEvent("level_started_0");
    std::vector<AnalyticsSdkParameter> parameters{{"test_long_parameter", std::int64_t{1000}},
                                                  {"test_string_parameter", std::string("test_value")},
                                                  {"test_double_parameter", 10.5}};
    AnalyticsSdk::LogEvent("test_event_name", parameters);
    // Until the frame ends the events are only queued, so a reader finds nothing.
    EXPECT_TRUE(Stored().empty());
    Frames(1);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "level_started_0");
    // An event without parameters stores an empty JSON array, so the column still parses.
    EXPECT_EQ(stored[0].parameters, "[]");
    EXPECT_EQ(
        stored[1].parameters,
        R"([{"name":"test_long_parameter","value":1000},{"name":"test_string_parameter","value":"test_value"},)"
        R"({"name":"test_double_parameter","value":10.5}])");
    // The id tells events apart, while the launch number is shared by all events of one run.
    EXPECT_NE(stored[0].id, stored[1].id);
    EXPECT_EQ(stored[0].launch, stored[1].launch);
}

TEST_F(AnalyticsSdkTest, BadNamesAndTooManyParametersStayOutOfTheOutbox) {
    ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
    // Five bad names: empty, with a space, one character over the limit of 40, with a control
    // character, and with a letter outside ASCII.
    for (const std::string& name :
         std::vector<std::string>{"", "has space", std::string(41, 'a'), "tab\there", "caf\xc3\xa9"}) {
        AnalyticsSdk::LogEvent(name);
    }
    std::vector<AnalyticsSdkParameter> many(26, {"p", std::int64_t{1}});
    AnalyticsSdk::LogEvent("too_many", many);
    std::vector<AnalyticsSdkParameter> badParameter{{"bad name", 1.0}};
    AnalyticsSdk::LogEvent("bad_parameter", badParameter);
    AnalyticsSdk::LogEvent(std::string(40, 'b'));  // exactly 40 is fine
    Frames(1);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, std::string(40, 'b'));
    EXPECT_TRUE(log.ExpectError("an event name must be 1 to 40 printable characters without spaces"));
    EXPECT_TRUE(log.ExpectError("26 parameters, at most 25 are allowed"));
    EXPECT_TRUE(log.ExpectError("parameter 'bad name'"));
    // Five bad names, the event with 26 parameters and the one with a bad parameter name make 7.
    // The name of exactly 40 characters adds none.
    EXPECT_EQ(log.Errors().size(), 7u);
}

TEST_F(AnalyticsSdkTest, EachLaunchGetsItsOwnNumber) {
    ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
    auto first = AnalyticsSdk::DefaultInstance()->Outbox().Launch();
    AnalyticsSdk::Reset();
    ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
    // The number is kept in the outbox file, so it goes on counting after a Reset on the same
    // folder.
    EXPECT_EQ(AnalyticsSdk::DefaultInstance()->Outbox().Launch(), first + 1);
}

// A child logs events frame after frame and is killed at some point; every event of every frame it
// finished is in the outbox, once, and the outbox still reads.
TEST(AnalyticsOutboxKillTest, EveryEventOfTheFinishedFramesSurvivesAKill) {
    Testing::TempDir folder;
    constexpr int EventsPerFrame = 7;
    // Carries the number of each finished frame from the child to the parent.
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetConsole(false);
        World world;
        AnalyticsSdk::SetDataFolder(folder.Path());
        auto check = AnalyticsSdk::CheckAndFixDependenciesAsync();
        while (!check.IsDone()) world.Step(1.0f / 60);
        // _exit runs no destructors, so the child does not clean up its copy of the parent's
        // TempDir.
        if (check.Result() != AnalyticsDependencyStatus::Available) _exit(1);
        for (int frame = 0;; ++frame) {
            for (int i = 0; i < EventsPerFrame; ++i)
                AnalyticsSdk::LogEvent(fmt::format("frame_{}_{}", frame, i));
            world.Step(1.0f / 60);
            // Sent only after Step has ended the frame, so a number the parent reads stands for
            // events that must already be stored. A write this small to a pipe is atomic, so the
            // parent never gets half a number.
            if (write(progress[1], &frame, sizeof frame) != sizeof frame) _exit(1);
        }
    }
    // Waits for frame 40, which is 41 frames and 287 events. The child runs on meanwhile, so the
    // kill lands at an arbitrary point of some later frame.
    int finished = -1;
    while (finished < 40)
        ASSERT_EQ(read(progress[0], &finished, sizeof finished), static_cast<ssize_t>(sizeof finished));
    // SIGKILL cannot be caught, so nothing is flushed or closed. Waiting for the child makes sure
    // that its file locks are gone before the outbox is opened.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(progress[0]);
    close(progress[1]);

    std::string error;
    auto outbox = AnalyticsOutbox::OpenForReading(folder.Path(), error);
    ASSERT_TRUE(outbox) << error;
    auto stored = outbox->ReadAll();
    std::set<std::string> names;
    std::set<std::string> ids;
    for (auto& event : stored) {
        names.insert(event.name);
        ids.insert(event.id);
    }
    // Sets drop repeats, so equal sizes mean that no event was stored twice. Rows of frames after
    // `finished` are allowed, as the child may have got further than the parent read.
    EXPECT_EQ(ids.size(), stored.size());
    EXPECT_EQ(names.size(), stored.size());
    for (int frame = 0; frame <= finished; ++frame) {
        for (int i = 0; i < EventsPerFrame; ++i) {
            ASSERT_TRUE(names.count(fmt::format("frame_{}_{}", frame, i)))
                << "frame " << frame << " event " << i;
        }
    }
}

}  // namespace
