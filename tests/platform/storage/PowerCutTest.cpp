// Power lost at any point of a run: the writes not yet synced are gone, and the preference store opens,
// undamaged, with the state of its last Flush.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PowerCutVfs.h"
#include "tests/support/TempDir.h"

using Platform::PreferenceStore;

namespace {

using Values = std::map<std::string, int>;

Values Read() {
    Values values;
    for (const char* key : {"COINS", "LEVEL"}) {
        if (PreferenceStore::HasKey(key)) values[key] = PreferenceStore::GetInt(key);
    }
    return values;
}

TEST(PowerCutTest, TheStoreOpensWithTheLastSyncedStateWhereverThePowerIsCut) {
    // A run: coins and levels written, flushed now and then, as the game does at the end of runs.
    struct Step {
        const char* key;  // nullptr: Flush
        int value;
    };
    const std::vector<Step> run = {{"COINS", 10}, {"LEVEL", 1}, {nullptr, 0},  {"COINS", 20}, {"COINS", 30},
                                   {"LEVEL", 2},  {nullptr, 0}, {"COINS", 40}, {"LEVEL", 3},  {"COINS", 50}};
    for (std::size_t cut = 0; cut <= run.size(); ++cut) {
        SCOPED_TRACE(fmt::format("power cut after {} steps", cut));
        Testing::TempDir folder;
        Testing::LogCapture log;
        Values flushed;
        {
            Testing::PowerCutVfs vfs;
            ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
            for (std::size_t i = 0; i < cut; ++i) {
                if (!run[i].key) {
                    PreferenceStore::Flush();
                    flushed = Read();
                    continue;
                }
                PreferenceStore::SetInt(run[i].key, run[i].value);
            }
            vfs.PowerCut();
            PreferenceStore::Close();
        }
        log.Clear();
        ASSERT_TRUE(PreferenceStore::Open(folder.Path()));
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        Values reopened = Read();
        EXPECT_EQ(reopened, flushed) << "COINS " << reopened["COINS"] << ", LEVEL " << reopened["LEVEL"];
        PreferenceStore::Close();
    }
}

}  // namespace
