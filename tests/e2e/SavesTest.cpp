// The player's progress across runs of the real game: a win is kept when the game is closed on the win
// panel, two games started at once on one data folder never share it, and a run that could not store
// its progress ends saying so.
#include <fmt/format.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

#include "game/match/CacheManager.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/DataFolderLock.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/FaultVfs.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

class SavesTest : public GameRun {
protected:
    void TearDown() override {
        GameRun::TearDown();
        Platform::PreferenceStore::Close();  // before the test's VFS, if any, goes
    }
    // The headless bot on the real assets, `levels` matches in a row.
    std::string Arguments(const fs::path& data, int levels) const {
        return fmt::format("--headless --autoplay --levels {} --seed 1 --assets '{}' --data-dir '{}'", levels,
                           AssetsFolder().string(), data.string());
    }
    // The stored values of a data folder, read after the runs.
    std::pair<int, int> CoinsAndLevel(const fs::path& data) {
        EXPECT_TRUE(Platform::PreferenceStore::Open(data));
        std::pair<int, int> stored{CacheManager::GetCoins(), CacheManager::GetLevel()};
        Platform::PreferenceStore::Close();
        return stored;
    }
};

// Started, not yet waited for: standard output and standard error in files of the test's folder.
struct Process {
    pid_t pid = -1;
    fs::path out;
    fs::path err;

    int Wait() const {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

Process Launch(const std::string& arguments, const fs::path& folder, const std::string& name) {
    Process process{-1, folder / (name + ".out"), folder / (name + ".err")};
    std::string command = fmt::format("exec '{}' {} >'{}' 2>'{}'", GATEHOLD_BINARY, arguments,
                                      process.out.string(), process.err.string());
    process.pid = fork();
    if (process.pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return process;
}

// The coins of every "level L: ... coins C ..." line.
int CoinsInResults(const std::string& out) {
    static const std::regex result(R"(^level \d+: \w+ points -?\d+ coins (-?\d+) )");
    int coins = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, result)) coins += std::stoi(match[1]);
    }
    return coins;
}

// Closed on the win panel, before NEXT LEVEL: the next start plays the next level, with the level's
// coins counted once.
TEST_F(SavesTest, APlayerWhoQuitsOnTheWinPanelGoesOnToTheNextLevelAndIsPaidOnce) {
    CommandLine options = Options();
    options.Autoplay = true;
    Start(options);
    ASSERT_TRUE(PlayToEnd());
    ASSERT_EQ(LastMatch().State, GameState::LevelCompleted);
    ASSERT_EQ(LastMatch().Level, 0);
    int coins = CacheManager::GetCoins();
    EXPECT_GT(coins, 0);
    Stop();

    Start(options);
    Frame();
    ASSERT_FALSE(app->Matches().empty());
    EXPECT_EQ(LastMatch().Level, 1) << "the level won is not played again";
    EXPECT_EQ(CacheManager::GetCoins(), coins);
}

// The two go at the same moment on a fresh folder. However they interleave, a run either plays or is
// refused at once with one line and exit 2, and every coin of every run that played is in the store.
TEST_F(SavesTest, TwoGamesStartedAtOnceOnAFreshFolderNeverShareIt) {
    fs::path data = temp.Path() / "data";
    Process first = Launch(Arguments(data, 6), temp.Path(), "first");
    Process second = Launch(Arguments(data, 6), temp.Path(), "second");
    int played = 0;
    int coins = 0;
    for (const Process* run : {&first, &second}) {
        int exitCode = run->Wait();
        std::string out = TempDir::Read(run->out);
        std::string err = TempDir::Read(run->err);
        if (exitCode == 2) {
            EXPECT_EQ(err, "The data folder '" + data.string() + "' is in use by another running game\n");
            EXPECT_EQ(CoinsInResults(out), 0);
            continue;
        }
        ASSERT_EQ(exitCode, 0) << err;
        ++played;
        coins += CoinsInResults(out);
    }
    ASSERT_GE(played, 1);
    EXPECT_EQ(CoinsAndLevel(data), std::make_pair(coins, 6 * played)) << "nothing lost";
}

// Held by a game (here the test): refused before anything in the folder is touched.
TEST_F(SavesTest, AFolderInUseIsRefusedWithOneLineAndExitTwo) {
    fs::path data = temp.Path() / "data";
    fs::create_directories(data);
    std::string error;
    auto held = Platform::DataFolderLock::Acquire(data, error);
    ASSERT_TRUE(held) << error;
    Process run = Launch(Arguments(data, 1), temp.Path(), "run");
    EXPECT_EQ(run.Wait(), 2);
    EXPECT_EQ(TempDir::Read(run.err),
              "The data folder '" + data.string() + "' is in use by another running game\n");
    EXPECT_FALSE(fs::exists(data / "preferences.db"));
    EXPECT_FALSE(fs::exists(data / "gatehold.log"));
}

// Links in the data folder lead anywhere: the game refuses to start through one, with one line, and
// writes nothing where it points.
TEST_F(SavesTest, ALinkInTheDataFolderIsRefusedWithOneLine) {
    for (const char* entry : {"gatehold.log", "preferences.db", "preferences.db-wal"}) {
        SCOPED_TRACE(entry);
        fs::path data = temp.Path() / entry;
        fs::create_directories(data);
        fs::path target = temp.Path() / (std::string(entry) + ".target");
        fs::create_symlink(target, data / entry);
        Process run = Launch(Arguments(data, 1), temp.Path(), entry);
        EXPECT_EQ(run.Wait(), 2);
        std::string err = TempDir::Read(run.err);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("is a link"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(target)) << "nothing made through the link";
    }
}

// The stores' connections close in TearDown, before the VFS they were opened through.
class UnsavedRunTest : public SavesTest {
protected:
    void TearDown() override {
        SavesTest::TearDown();
        Platform::AnalyticsSdk::Reset();
    }
    FaultVfs vfs;
};

// The disk stops taking anything after the start (every I/O call fails, so a rebuild fails too): the game
// plays on, and the end of the run says what was not saved and fails.
TEST_F(UnsavedRunTest, ARunThatEndsWithProgressUnsavedSaysWhatAndFails) {
    CommandLine options = Options();
    options.Autoplay = true;
    Start(options);
    Frame();
    vfs.FailAt(1, true);
    ASSERT_TRUE(PlayToEnd());
    EXPECT_EQ(LastMatch().State, GameState::LevelCompleted) << "the game played on";
    int coins = CacheManager::GetCoins();
    EXPECT_FALSE(app->Shutdown());
    app.reset();
    EXPECT_TRUE(log.ExpectError("progress is not being saved"));
    std::string progress;
    for (auto& line : log.Errors()) {
        if (line.starts_with("Progress not saved: ")) progress = line;
        // The outbox's own lines, and its count at the end when it had opened before the fault.
        if (line.starts_with("Analytics")) log.ExpectError(line);
    }
    EXPECT_NE(progress.find(fmt::format("COINS {}, ", coins)), std::string::npos) << progress;
    EXPECT_NE(progress.find(", LEVEL 1"), std::string::npos) << progress;
    log.ExpectError(progress);
}

}  // namespace
}  // namespace Testing
