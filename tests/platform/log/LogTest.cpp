/*
 * Drives the static log through a real file in a temporary folder and compares what reaches the
 * file with what the in-process capture sees. The two differ on purpose: the file holds back
 * repeated errors, cuts long lines and rotates when full. Log settings outlive a test, so the
 * fixture resets them after each one, and it fails a test that leaves a captured error unclaimed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using Platform::Log;

namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

class LogTest : public ::testing::Test {
protected:
    // The clock is reset first because a test's clock may refer to a local variable that is gone
    // by now. The file is let go before the folder that holds it is destroyed.
    void TearDown() override {
        Log::SetRepeatClock({});
        Log::SetFile("");
        for (auto& line : capture.Unexpected()) ADD_FAILURE() << "unexpected error line: " << line;
    }
    std::filesystem::path File() const { return folder.Path() / "run.log"; }

    Testing::LogCapture capture;
    Testing::TempDir folder;
};

// A line logged every frame writes once a second with its count, not once a frame.
TEST_F(LogTest, AnErrorRepeatedWithinASecondIsCountedAndTheCountWrittenWhenItShowsAgain) {
    // Time stands still until the test moves it, and the clock reads this variable by reference,
    // so no real waiting is needed.
    auto now = std::chrono::steady_clock::time_point{};
    Log::SetRepeatClock([&now] { return now; });
    ASSERT_TRUE(Log::SetFile(File().string()));
    // All 1000 fall at the same instant: the first is written and 999 are held back. The different
    // error after them neither waits nor ends the hold.
    for (int i = 0; i < 1000; ++i) Log::Error("Missing SpawnPoint objects in the level scene!");
    Log::Error("another cause");
    Log::Info("info lines are never held back");
    Log::Info("info lines are never held back");
    EXPECT_EQ(LinesOf(File()),
              (std::vector<std::string>{"Missing SpawnPoint objects in the level scene!", "another cause",
                                        "info lines are never held back", "info lines are never held back"}));
    // Past the one-second window, so the next repeat is written with the 999. The one after it is
    // held again until the file is closed, which writes its count of 1.
    now += std::chrono::milliseconds(1100);
    Log::Error("Missing SpawnPoint objects in the level scene!");
    Log::Error("Missing SpawnPoint objects in the level scene!");
    Log::SetFile("");  // as at exit: the repeats not shown since are counted
    auto lines = LinesOf(File());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "Missing SpawnPoint objects in the level scene! (repeated 999 more times)");
    EXPECT_EQ(lines[5], "Missing SpawnPoint objects in the level scene! (repeated 1 more times)");
    // What runs in process (a test's capture, the window's notice) sees every line.
    EXPECT_EQ(capture.Errors().size(), 1003u);
    // Claims the captured errors; otherwise TearDown would report them as failures.
    EXPECT_TRUE(capture.ExpectError("Missing SpawnPoint"));
    EXPECT_TRUE(capture.ExpectError("another cause"));
}

TEST_F(LogTest, AFullFileIsRotatedKeepingOnePreviousFile) {
    constexpr std::uintmax_t limit = 1000;
    ASSERT_TRUE(Log::SetFile(File().string(), limit));
    const std::string line(48, 'x');  // 50 bytes with its digit and newline
    for (int i = 0; i < 100; ++i) Log::Info(line + std::to_string(i % 10));
    EXPECT_LE(std::filesystem::file_size(File()), limit);
    EXPECT_EQ(std::filesystem::file_size(File().string() + ".1"), limit);
    auto last = LinesOf(File());
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), line + "9");
    EXPECT_EQ(last.size(), 20u);
    EXPECT_EQ(LinesOf(File().string() + ".1").size(), 20u);
}

TEST_F(LogTest, AVeryLongLineIsCut) {
    ASSERT_TRUE(Log::SetFile(File().string()));
    Log::Info(std::string(1 << 20, 'y'));
    auto lines = LinesOf(File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 2100u);
    EXPECT_TRUE(lines[0].ends_with("..."));
}

TEST_F(LogTest, AFileThatTakesNoWritesIsReportedOnceAndDropped) {
    // On Linux this device opens normally but fails every write for lack of space, so SetFile
    // succeeds and the failure shows only once lines are written.
    ASSERT_TRUE(Log::SetFile("/dev/full"));
    EXPECT_FALSE(Log::FileFailed());
    Log::Info("first");
    Log::Info("second");
    EXPECT_TRUE(Log::FileFailed());
    EXPECT_EQ(capture.Infos().size(), 2u);
}

// The data folder's log refuses a link in its place (it could point anywhere); a path the player gives
// with --log may be one.
TEST_F(LogTest, ALinkInPlaceOfTheFileIsRefusedUnlessLinksAreFollowed) {
    auto target = folder.Path() / "elsewhere.txt";
    std::ofstream(target) << "not a log\n";
    std::filesystem::create_symlink(target, File());
    EXPECT_FALSE(Log::SetFile(File().string(), Log::DefaultFileLimit, false));
    Log::Info("never written through the link");
    EXPECT_EQ(LinesOf(target), std::vector<std::string>{"not a log"});

    // Links are followed by default, and the line is added after the target's existing text.
    ASSERT_TRUE(Log::SetFile(File().string()));
    Log::Info("followed");
    EXPECT_EQ(LinesOf(target), (std::vector<std::string>{"not a log", "followed"}));
}

}  // namespace
