// The stores under injected I/O errors: every I/O call of a whole level's store traffic fails in turn,
// once (a passing fault) and for good (a disk gone bad). No crash, nothing lost that had been saved,
// and each failure said in a line of the store's own.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/analytics_sdk/AnalyticsApp.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/BusyTimeout.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace Platform;

namespace {

constexpr int BaselineCoins = 100;
constexpr int Kills = 20;
constexpr int CoinsPerKill = 3;
constexpr int CoinsPerLevel = 50;
constexpr int FinalCoins = BaselineCoins + Kills * CoinsPerKill + CoinsPerLevel;

class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusyTimeout::Set(0);
        Log::SetConsole(false);
    }
    void TearDown() override {
        PreferenceStore::Close();
        Log::SetConsole(true);
        BusyTimeout::Set(2000);
    }

    // A player's earlier progress: 100 coins, level 2, one event.
    void StoreBaseline(const Testing::TempDir& folder) {
        ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
        PreferenceStore::SetInt("COINS", BaselineCoins);
        PreferenceStore::SetInt("LEVEL", 2);
        PreferenceStore::Close();
        std::string error;
        AnalyticsApp app(AnalyticsOutbox::Open(folder.Path(), error));
        app.LogEvent("baseline", {});
    }

    // The coins known to be on disk: the balance each time the store held nothing unsaved.
    void SetCoins(int coins) {
        PreferenceStore::SetInt("COINS", coins);
        if (onDisk && !PreferenceStore::HasUnsavedChanges()) savedCoins = coins;
    }

    // One level's traffic as the game makes it: the launch count, coins at every kill, the frame's events
    // written every few kills, the level's result in one batch, then the flushes of the end of the run.
    void PlayLevel(AnalyticsApp* analytics) {
        PreferenceStore::SetInt("APP_LAUNCHES", PreferenceStore::GetInt("APP_LAUNCHES") + 1);
        for (int kill = 1; kill <= Kills; ++kill) {
            SetCoins(PreferenceStore::GetInt("COINS") + CoinsPerKill);
            if (!analytics) continue;
            analytics->LogEvent(fmt::format("kill_{}", kill), {});
            if (kill % 4 == 0) analytics->WriteBatch();
        }
        {
            PreferenceStore::Batch together;
            PreferenceStore::SetInt("COINS", PreferenceStore::GetInt("COINS") + CoinsPerLevel);
            PreferenceStore::SetInt("BEST_SCORE", 700);
            PreferenceStore::SetInt("LEVEL", 3);
        }
        if (onDisk && !PreferenceStore::HasUnsavedChanges()) savedCoins = PreferenceStore::GetInt("COINS");
        if (analytics) analytics->LogEvent("level_completed_2", {});
        PreferenceStore::Flush();
        if (analytics) analytics->FlushBatch();
    }

    std::set<std::string> StoredEvents(const Testing::TempDir& folder) {
        std::string error;
        auto outbox = AnalyticsOutbox::OpenForReading(folder.Path(), error);
        EXPECT_TRUE(outbox) << error;
        std::set<std::string> names;
        if (outbox) {
            for (auto& event : outbox->ReadAll()) names.insert(event.name);
        }
        return names;
    }

    // One run with call `failAt` failing; checks what the store holds afterwards.
    void Run(long failAt, bool persistent) {
        SCOPED_TRACE(fmt::format("call {} fails{}", failAt, persistent ? " and every call after it" : ""));
        Testing::TempDir folder;
        vfs.FailAt(0);
        StoreBaseline(folder);
        Testing::LogCapture log;
        savedCoins = BaselineCoins;

        vfs.FailAt(failAt, persistent);
        bool opened = onDisk = PreferenceStore::Open(folder.Path());
        std::string error;
        auto outbox = AnalyticsOutbox::Open(folder.Path(), error);
        auto analytics = outbox ? std::make_unique<AnalyticsApp>(std::move(outbox)) : nullptr;
        PlayLevel(analytics.get());
        bool unsaved = PreferenceStore::HasUnsavedChanges();
        std::size_t queued = analytics ? analytics->Queued() : 0;
        PreferenceStore::Close();
        analytics.reset();
        vfs.FailAt(0);

        for (auto& line : log.Errors()) {
            EXPECT_TRUE(line.starts_with("Preference store: ") || line.starts_with("Analytics outbox: "))
                << line;
            EXPECT_EQ(line.find("damaged"), std::string::npos) << "an I/O error is not damage: " << line;
        }
        if (unsaved) {
            EXPECT_TRUE(log.ExpectError("progress is not being saved"));
        }
        ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
        int coins = PreferenceStore::GetInt("COINS");
        EXPECT_GE(coins, savedCoins) << "saved coins were lost";
        auto events = StoredEvents(folder);
        EXPECT_TRUE(events.contains("baseline"));
        if (!persistent) {
            // A passing fault costs nothing: a store that opened saves it all, one that did not is as it was.
            EXPECT_FALSE(unsaved);
            EXPECT_EQ(coins, opened ? FinalCoins : BaselineCoins);
            EXPECT_EQ(PreferenceStore::GetInt("LEVEL"), opened ? 3 : 2);
            if (!opened) {
                EXPECT_TRUE(log.ExpectError("Preference store: cannot open"));
            }
            EXPECT_EQ(queued, 0u);
            EXPECT_EQ(events.contains("level_completed_2"), bool(error.empty()));
        } else if (!unsaved) {
            EXPECT_EQ(coins, opened ? FinalCoins : BaselineCoins);
        }
        // The level's coins and the level reached are stored together or not at all.
        EXPECT_EQ(PreferenceStore::GetInt("LEVEL") == 3, coins == FinalCoins);
        PreferenceStore::Close();
    }

    Testing::FaultVfs vfs;
    int savedCoins = 0;
    bool onDisk = true;  // whether the store opened its file (a store that did not lives in memory)
};

TEST_F(StoreFaultTest, EveryCallOfALevelFailingInTurnLosesNothingSaved) {
    Testing::TempDir folder;
    StoreBaseline(folder);
    vfs.FailAt(0);
    ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
    std::string error;
    auto analytics = std::make_unique<AnalyticsApp>(AnalyticsOutbox::Open(folder.Path(), error));
    PlayLevel(analytics.get());
    PreferenceStore::Close();
    analytics.reset();
    const long calls = vfs.Calls();
    ASSERT_GT(calls, 50);
    for (long call = 1; call <= calls; ++call) {
        Run(call, false);
        Run(call, true);
        if (HasFailure()) break;
    }
}

}  // namespace
