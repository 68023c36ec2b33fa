/*
 * Checks the launch counter that GameKitCore keeps under APP_LAUNCHES: adding the component and
 * running a frame raises the stored number by one. The tests follow the count in the preference
 * store, in the component and in the database file on disk. They also cover a second component,
 * which must give way to the first without counting.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/services/GameKitCore.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;
using ZeltoGameKit::Core::GameKitCore;

namespace {

class GameKitCoreTest : public Testing::WorldTest {
protected:
    void SetUp() override { PreferenceStore::Close(); }
    void TearDown() override {
        PreferenceStore::Close();
        WorldTest::TearDown();
    }
};

TEST_F(GameKitCoreTest, EachLaunchAddsOne) {
    for (auto [stored, expected] : {std::pair{-1, 1}, {2, 3}}) {  // -1: nothing stored
        // Drops what the round before stored, so the row with -1 really starts from no value and
        // expects 1, while a stored 2 becomes 3.
        PreferenceStore::Close();
        if (stored >= 0) PreferenceStore::SetInt("APP_LAUNCHES", stored);
        auto& core = Create("Kit").Add<GameKitCore>();
        Frames(1);
        EXPECT_EQ(PreferenceStore::GetInt("APP_LAUNCHES"), expected);
        EXPECT_EQ(core.GetAppLaunches(), expected);
        // The component must be gone before the next round, or the new one would be a duplicate
        // and would not count.
        Scenes::Destroy(core.Object());
        Frames(1);
    }
}

// Flushed means in the database file itself: a copy of that file alone, without its write-ahead log,
// already holds the count.
TEST_F(GameKitCoreTest, TheFirstCountIsFlushedToTheDatabaseFile) {
    Testing::TempDir folder;
    Testing::TempDir copy;
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    Create("Kit").Add<GameKitCore>();
    Frames(1);
    std::filesystem::copy_file(folder.Path() / "preferences.db", copy.Path() / "preferences.db");
    ASSERT_TRUE(PreferenceStore::Open(copy.Path()));
    EXPECT_EQ(PreferenceStore::GetInt("APP_LAUNCHES"), 1);
    PreferenceStore::Close();
}

TEST_F(GameKitCoreTest, ADuplicateInALaterSceneDoesNotCount) {
    auto& core = Create("Kit").Add<GameKitCore>();
    Frames(1);
    world.AddScene("Later", 1);
    // Keeps a reference instead of a plain C++ reference, because the duplicate is destroyed
    // during the frames below and must still be testable.
    auto duplicate = world.CreateObject("Kit again", &world.AddScene("Later still", 2))
                         .Add<GameKitCore>()
                         .Self<GameKitCore>();
    Frames(2);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(GameKitCore::Instance().Get(), &core);
    EXPECT_EQ(PreferenceStore::GetInt("APP_LAUNCHES"), 1);
}

}  // namespace
