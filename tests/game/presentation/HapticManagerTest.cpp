/*
 * Plays the game's haptic effects into a recording device and compares the recorded list with the
 * expected one, so a missing, extra or misordered call fails a test. The base fixture puts the
 * recorder in the platform's global slot for the life of one test. A test sets what the device can
 * do, brings the match to the state it needs, clears the record so that only its own steps count,
 * and then acts. A second fixture adds another gate and switches the sound off, to check the tick
 * of a tap apart from any sound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/presentation/HapticManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/VibrationToggle.h"
#include "platform/core/Scenes.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHapticsDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/match/MatchWorld.h"

using Platform::HapticPreset;
using Platform::RecordingHapticsDevice;
using Kind = RecordingHapticsDevice::Kind;
using Call = RecordingHapticsDevice::Call;

namespace {

class HapticManagerTest : public Testing::MatchWorld {
protected:
    // The member initialisers run before this body, so the recorder exists although it is declared
    // further down.
    HapticManagerTest() { Platform::Haptics::Install(device); }
    // The slot is global: without this the recorder would stay installed after its test.
    ~HapticManagerTest() override { Platform::Haptics::Install(nullptr); }

    static constexpr Call Vibrate{Kind::Vibrate};
    static constexpr Call HeavyImpact{Kind::Preset, HapticPreset::HeavyImpact};
    // The last three figures are amplitude, frequency and seconds, in the order that the settings
    // test below confirms.
    static constexpr Call Defeat{Kind::Constant, HapticPreset::Selection, 0.7f, 0.2f, 1.0f};

    std::shared_ptr<RecordingHapticsDevice> device = std::make_shared<RecordingHapticsDevice>();
};

TEST_F(HapticManagerTest, EffectsFallBackToTheDefaultVibrationWhereTheDeviceCannotPlayThem) {
    struct Case {
        const char* device;
        bool supported;
        bool advanced;
        Call soldierKilled;
        Call defeat;
    };
    // A preset needs only support, while the constant vibration needs support and advanced both.
    // The second row shows that an advanced claim alone changes nothing.
    const Case cases[] = {
        {"unsupported", false, false, Vibrate, Vibrate},
        {"unsupported, claims advanced", false, true, Vibrate, Vibrate},
        {"supported, not advanced", true, false, HeavyImpact, Vibrate},
        {"supported and advanced", true, true, HeavyImpact, Defeat},
    };
    LoadToMenu();  // the defeat's vibration is in the match's settings
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // The record runs on between cases; without the clear, the second case would see four
        // calls instead of two.
        device->Clear();
        device->SetCapabilities(c.supported, c.advanced);
        HapticManager::PlaySoldierKilled();
        HapticManager::PlayDefeat();
        EXPECT_EQ(device->Calls(), (std::vector<Call>{c.soldierKilled, c.defeat}));
    }
}

TEST_F(HapticManagerTest, EveryDeathAndTheDefeatOfAMatchVibrate) {
    // With full capabilities each effect is recorded as itself and cannot pass as the fallback
    // vibration.
    device->SetCapabilities(true, true);
    StartGame();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 4; ++i) enemies.push_back(&NewEnemy());
    device->Clear();
    // No frame runs between the kills, so pulses merged per frame would show as fewer than three.
    for (int i = 0; i < 3; ++i) Manager().OnEnemyKilledByGate(*enemies[i]);
    EXPECT_EQ(device->Calls(), (std::vector<Call>(3, HeavyImpact)))
        << "three deaths in one frame, three pulses";
    device->Clear();
    Manager().OnCastleAttacked();
    EXPECT_EQ(device->Calls(), (std::vector<Call>{Defeat}));
}

TEST_F(HapticManagerTest, TheDefeatVibratesAsTheSettingsAssetSays) {
    device->SetCapabilities(true, true);
    // Set before the match starts. The three values differ from each other and from those in
    // Defeat, so swapped fields or figures fixed in code would fail.
    settings->DefeatVibrationAmplitude = 0.5f;
    settings->DefeatVibrationFrequency = 0.9f;
    settings->DefeatVibrationSeconds = 2.5f;
    StartGame();
    device->Clear();
    Manager().OnCastleAttacked();
    EXPECT_EQ(device->Calls(),
              (std::vector<Call>{{Kind::Constant, HapticPreset::Selection, 0.5f, 0.9f, 2.5f}}));
}

// A double-gate level with sound switched off and no sound manager in the scene: the tick of a tap is the
// haptics' own business.
class TapTickTest : public HapticManagerTest {
protected:
    TapTickTest() {
        Platform::PreferenceStore::SetInt(SoundManager::EnabledKey, 0);
        device->SetCapabilities(true, true);
    }
    // Adds to the level's own gate, which makes the two that the tests count on.
    void AddToLevelScene(Testing::SceneBuilder& scene) override {
        Testing::AddGate(scene, "SecondGate", {12, 0, 0});
    }

    // Hands out plain pointers that keep nothing alive, so call it after the load whose gates are
    // wanted.
    std::vector<Gate*> Gates() {
        std::vector<Gate*> gates;
        for (auto& gate : Platform::Scenes::FindAll<Gate>()) gates.push_back(gate.Get());
        return gates;
    }
    static constexpr Call Tick{Kind::Preset, HapticPreset::LightImpact};
};

TEST_F(TapTickTest, EveryGateTicksOnATapWhileTheLevelIsPlayed) {
    LoadToMenu();
    auto gates = Gates();
    ASSERT_EQ(gates.size(), 2u);
    gates[0]->SwitchState();
    EXPECT_TRUE(device->Calls().empty()) << "a gate set up on the menu";
    Manager().StartLevel();
    device->Clear();
    // One switch of the first gate and two of the second: ticks belong to each gate, and switching
    // back ticks as well.
    gates[0]->SwitchState();
    gates[1]->SwitchState();
    gates[1]->SwitchState();
    EXPECT_EQ(device->Calls(), (std::vector<Call>(3, Tick)));

    device->Clear();
    HapticManager::SetEnabled(false);
    gates[0]->SwitchState();
    EXPECT_TRUE(device->Calls().empty()) << "the vibration switch";
    // Switched on again first, so that silence in the final fight cannot come from the switch.
    HapticManager::SetEnabled(true);
    Manager().FinalFight();
    EXPECT_TRUE(device->Calls().empty()) << "the final fight opens the gates by itself";
}

TEST_F(TapTickTest, AReloadedLevelTicksOncePerTap) {
    StartGame();
    // The second start is the point of the test: a tap handler left over from the first would
    // bring more than one tick per gate.
    StartGame();
    device->Clear();
    for (Gate* gate : Gates()) gate->SwitchState();
    EXPECT_EQ(device->Calls(), (std::vector<Call>(2, Tick)));
}

TEST_F(HapticManagerTest, TheMenuSwitchTurnsVibrationOffAndOnAndIsStored) {
    EXPECT_TRUE(HapticManager::IsEnabled()) << "on when never chosen";
    auto& object = Create("VibrationButton");
    auto& label = object.Add<Platform::TextLabel>();
    auto& toggle = object.Add<VibrationToggle>();
    // The toggle's label field is filled by reference: the id has to be in the table while Set
    // runs, and is dropped afterwards.
    data.objects["label"] = object.shared_from_this();
    data.Set(toggle, "_label", {{"ref", "label"}});
    data.objects.clear();
    Frames();
    EXPECT_EQ(label.Text(), "VIBRATION ON");

    toggle.Toggle();
    EXPECT_EQ(label.Text(), "VIBRATION OFF");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Platform::PreferenceStore::GetInt(HapticManager::EnabledKey, -1), 0);
    HapticManager::PlaySoldierKilled();
    HapticManager::PlayDefeat();
    EXPECT_TRUE(device->Calls().empty());

    toggle.Toggle();
    EXPECT_EQ(label.Text(), "VIBRATION ON");
    EXPECT_EQ(Platform::PreferenceStore::GetInt(HapticManager::EnabledKey, -1), 1);
    HapticManager::PlaySoldierKilled();
    // A single entry also shows that the effects played while switched off were dropped, not held
    // back for later. It is the plain vibration because this test declares no capabilities.
    EXPECT_EQ(device->Calls(), (std::vector<Call>{Vibrate}));
}

TEST_F(HapticManagerTest, AnyStoredValueButZeroMeansOn) {
    for (auto [stored, enabled] :
         {std::pair{0, false}, std::pair{1, true}, std::pair{-5, true}, std::pair{7, true}}) {
        // Writes the store directly instead of calling SetEnabled, so IsEnabled has to follow the
        // stored value and not one it remembered from the case before.
        Platform::PreferenceStore::SetInt(HapticManager::EnabledKey, stored);
        EXPECT_EQ(HapticManager::IsEnabled(), enabled) << stored;
    }
}

}  // namespace
