/*
 * Checks the stored coins, best score and level against a preference store in a temporary folder,
 * opened before each test and closed after it. Values are saved through CacheManager and read back
 * both through it and under their raw keys, so renaming a key, which would lose a player's
 * progress, fails here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/match/CacheManager.h"
#include "kit/core/Observer.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

using Platform::PreferenceStore;

namespace {

class CacheManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PreferenceStore::Open(folder.Path())); }
    void TearDown() override { PreferenceStore::Close(); }

    Testing::TempDir folder;
};

TEST_F(CacheManagerTest, NewPlayerReadsZeroForEverything) {
    EXPECT_EQ(CacheManager::GetCoins(), 0);
    EXPECT_EQ(CacheManager::GetBestScore(), 0);
    EXPECT_EQ(CacheManager::GetLevel(), 0);
}

TEST_F(CacheManagerTest, ValuesLiveUnderTheirKeysAndSurviveReopening) {
    CacheManager::SaveCoins(35);
    CacheManager::SaveBestScoreIfNeeded(120);
    CacheManager::SaveLevel(4);
    // Reopening the same folder makes the values come from what was written to it, not from
    // memory.
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));

    EXPECT_EQ(PreferenceStore::GetInt("COINS"), 35);
    EXPECT_EQ(PreferenceStore::GetInt("BEST_SCORE"), 120);
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL"), 4);
    EXPECT_EQ(CacheManager::GetCoins(), 35);
    EXPECT_EQ(CacheManager::GetBestScore(), 120);
    EXPECT_EQ(CacheManager::GetLevel(), 4);
}

// An absent score reads as 0 and the comparison is strict: 0 and -5 write nothing, 50 is stored,
// 49 and an equal score change nothing, 51 replaces it.
TEST_F(CacheManagerTest, BestScoreIsStoredOnlyWhenBeaten) {
    CacheManager::SaveBestScoreIfNeeded(0);
    EXPECT_FALSE(PreferenceStore::HasKey("BEST_SCORE")) << "equal to the absent best (0) must write nothing";
    CacheManager::SaveBestScoreIfNeeded(-5);
    EXPECT_FALSE(PreferenceStore::HasKey("BEST_SCORE"));

    CacheManager::SaveBestScoreIfNeeded(50);
    EXPECT_EQ(CacheManager::GetBestScore(), 50);
    CacheManager::SaveBestScoreIfNeeded(49);
    EXPECT_EQ(CacheManager::GetBestScore(), 50);
    CacheManager::SaveBestScoreIfNeeded(51);
    EXPECT_EQ(CacheManager::GetBestScore(), 51);
}

TEST_F(CacheManagerTest, CoinSubjectReplaysTheLastSaveAndNotifiesUnchangedAmounts) {
    CacheManager::SaveCoins(7);
    CacheManager::SaveCoins(12);

    std::vector<int> seen;
    auto observer = CacheManager::CoinSubject().Subscribe([&seen](int coins) { seen.push_back(coins); });
    EXPECT_EQ(seen, std::vector<int>({12})) << "a late subscriber gets the latest balance at once";

    CacheManager::SaveCoins(12);
    EXPECT_EQ(seen, std::vector<int>({12, 12}));
    // The callback writes to a local vector and the subject outlives this test, so it has to be
    // detached before returning.
    observer->Dispose();
}

}  // namespace
