/*
 * The tests play match events against a SoundManager placed in the main scene and read back what
 * two recording devices, one for audio and one for haptics, have noted. The fixture installs both
 * devices before a test loads a scene, and the tests then call the match manager, gate, buttons
 * and toggle directly. The recorder's names list grows in playing order until it is cleared, while
 * its loops list shows only what is looping now. Many checks follow a call with no frame in
 * between, so the sound has to come from within that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/match/CacheManager.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundToggle.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Scenes.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHapticsDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/match/MatchWorld.h"

using Platform::RecordingAudioDevice;
using Names = std::vector<std::string>;

namespace {

class SoundManagerTest : public Testing::MatchWorld {
protected:
    // The recorders are members with initialisers, so they exist before this body runs. The
    // devices go in here because the opening menu music is part of what the tests expect to find
    // recorded.
    SoundManagerTest() {
        Platform::Audio::Install(audio);
        Platform::Haptics::Install(haptics);
        // Coins per kill must be above zero: the balance has to rise for a kill to ring "coin",
        // which the kill test expects.
        settings->CoinsPerEnemyKilled = 2;
        settings->PointsPerEnemyKilled = 5;
    }
    // Install keeps its device outside the fixture, so both recorders are taken out again before
    // this test's members go.
    ~SoundManagerTest() override {
        Platform::Audio::Install(nullptr);
        Platform::Haptics::Install(nullptr);
    }
    void AddToMainScene(Testing::SceneBuilder& scene) override { scene.Object("Sound").Add<SoundManager>(); }

    Gate& TheGate() { return *Registry().Gate(); }
    // One pitch for each time the sound was played, oldest first, so the size also counts the
    // plays and index 0 is the first of them.
    std::vector<float> Pitches(std::string_view sound) const {
        std::vector<float> pitches;
        for (const auto& played : audio->Sounds()) {
            if (played.sound == sound) pitches.push_back(played.options.pitch);
        }
        return pitches;
    }

    std::shared_ptr<RecordingAudioDevice> audio = std::make_shared<RecordingAudioDevice>();
    std::shared_ptr<Platform::RecordingHapticsDevice> haptics =
        std::make_shared<Platform::RecordingHapticsDevice>(true, true);
};

TEST_F(SoundManagerTest, EverySoundIsDefinedAndTheMenuPlaysItsOwnLoopUntilThePlayTakesOver) {
    LoadToMenu();
    for (auto sound : {GameSounds::GateSwing, GameSounds::GateSlam, GameSounds::AllyJoined,
                       GameSounds::EnemyCrushed, GameSounds::Coin, GameSounds::ComboStep, GameSounds::Praise,
                       GameSounds::BossHit, GameSounds::BossDown, GameSounds::Win, GameSounds::Loss,
                       GameSounds::Click, GameSounds::MenuMusic}) {
        EXPECT_TRUE(audio->IsDefined(sound)) << sound;
    }
    for (auto sound : GameSounds::LevelMusic) EXPECT_TRUE(audio->IsDefined(sound)) << sound;
    EXPECT_EQ(audio->Names(), (Names{"music_menu"})) << "the menu's first frame has its music";
    Frames(3);
    EXPECT_EQ(audio->Loops(), (Names{"music_menu"})) << "started once";
    Manager().StartLevel();
    // No frame runs after StartLevel, so the call itself has to swap the loops: both names are in
    // the history, but one loop is left.
    EXPECT_EQ(audio->Names(), (Names{"music_menu", "music_early"}));
    EXPECT_EQ(audio->Loops(), (Names{"music_early"}));
}

TEST_F(SoundManagerTest, EachPartOfTheCampaignHasItsLoopAndTheyComeRoundAgainPastTheLast) {
    // Each loop covers seven levels, and the pairs sit on the edges: 6 is the last early level, 7
    // the first middle one. Level 21 is three full blocks on, so it starts over with the early
    // loop. A negative level also gets the early loop.
    const std::pair<int, std::string_view> levels[] = {
        {0, "music_early"}, {6, "music_early"}, {7, "music_middle"}, {13, "music_middle"},
        {14, "music_late"}, {20, "music_late"}, {21, "music_early"}, {-1, "music_early"},
    };
    for (auto [level, music] : levels) EXPECT_EQ(GameSounds::LevelMusicOf(level), music) << level;
}

TEST_F(SoundManagerTest, EveryButtonsClickSoundsOnlyForAPressThatClicks) {
    LoadToMenu();
    auto& button = Create("Button").Add<Platform::Button>();
    Frames();
    audio->Clear();
    button.Press();
    button.Release(false);
    EXPECT_TRUE(audio->Names().empty()) << "released outside: no click";
    button.Press();
    button.Release(true);
    EXPECT_EQ(audio->Names(), (Names{"click"}));
    // The list is not cleared here, so the single "click" still in it is the earlier one and the
    // muted press has added nothing.
    SoundManager::SetEnabled(false);
    button.Press();
    button.Release(true);
    EXPECT_EQ(audio->Names(), (Names{"click"})) << "the switch silences clicks too";
    SoundManager::SetEnabled(true);
}

TEST_F(SoundManagerTest, KillsAlliesAndTheEndPlayInTheOrderTheyHappen) {
    StartGame();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 3; ++i) enemies.push_back(&NewEnemy());
    Ally& ally = NewAlly();
    audio->Clear();
    // No frame runs between these calls, so the three kills and the joining share one moment: the
    // combo is kept, and the praise interval that began with the first kill is still open when the
    // ally joins.
    for (Enemy* enemy : enemies) Manager().OnEnemyKilledByGate(*enemy);
    Manager().OnAllyJoinedFormation(ally);
    // Praise rings once in its interval, however many words of praise show in it.
    EXPECT_EQ(audio->Names(), (Names{"coin", "enemy_crushed", "praise",      // the first kill is no combo yet
                                     "coin", "combo_step", "enemy_crushed",  // x2
                                     "coin", "combo_step", "enemy_crushed", "ally_joined"}));
    // Three kills give two combo steps, as the first kill only starts the count. The x2 step plays
    // at pitch 1 and the x3 step two semitones up, 2^(2/12) or about 1.122.
    auto pitches = Pitches(GameSounds::ComboStep);
    ASSERT_EQ(pitches.size(), 2u);
    EXPECT_FLOAT_EQ(pitches[0], 1);
    EXPECT_NEAR(pitches[1], std::pow(2.0f, 2.0f / 12), 1e-5) << "a whole tone higher";

    Frames(70);  // past the praise interval
    audio->Clear();
    Manager().OnAllyJoinedFormation(ally);
    EXPECT_EQ(audio->Names(), (Names{"ally_joined", "praise"}));

    audio->Clear();
    Manager().OnCastleAttacked();
    EXPECT_EQ(audio->Names(), (Names{"loss"}));
    EXPECT_TRUE(audio->Loops().empty()) << "the music stops with the level";
}

TEST_F(SoundManagerTest, OnlyARiseOfThePlayersOwnBalanceRings) {
    // The coin subject outlives scene loads and replays the balance last saved in the process: here one
    // that the stored balance of this player is below.
    CacheManager::SaveCoins(50);
    // Deleting the key leaves 50 only in the subject. Taken as the starting balance, the replayed
    // 50 would keep the later 30 silent; taken as a rise, it would ring once too often. From the
    // stored balance, 30 is a rise and rings, 20 is a fall and the second 20 no change.
    Platform::PreferenceStore::DeleteKey(CacheManager::CoinsKey);
    StartGame();
    CacheManager::SaveCoins(30);
    CacheManager::SaveCoins(20);
    CacheManager::SaveCoins(20);
    EXPECT_EQ(audio->Names(), (Names{"music_menu", "music_early", "coin"}));
}

TEST_F(SoundManagerTest, TheComboClimbsAnOctaveAtMost) {
    StartGame();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 13; ++i) enemies.push_back(&NewEnemy());
    // The last one left alive: the death of the last enemy would start the final fight, which ends the combo.
    for (int i = 0; i < 12; ++i) Manager().OnEnemyKilledByGate(*enemies[i]);
    // Twelve kills give eleven steps. At two semitones each the last would be 20 semitones up, but
    // the climb stops at 12, which is pitch 2 and is reached on the seventh step. From there the
    // pitches are equal, so the loop allows equality.
    auto pitches = Pitches(GameSounds::ComboStep);
    ASSERT_EQ(pitches.size(), 11u);
    for (std::size_t i = 1; i < pitches.size(); ++i) EXPECT_GE(pitches[i], pitches[i - 1]);
    EXPECT_FLOAT_EQ(pitches.back(), 2);
}

TEST_F(SoundManagerTest, TheCombosStepAndCeilingAreTheSoundManagersData) {
    StartGame();
    auto& sound = *Platform::Scenes::FindFirst<SoundManager>();
    // The fields are changed on the live component after the game has started, so the pitch has to
    // be worked out from them when a step plays. With step 3 and ceiling 7, the four steps are 0,
    // 3, 6 and then 9 cut down to 7 semitones.
    data.Set(sound, "_comboPitchStep", 3);
    data.Set(sound, "_comboPitchMost", 7);
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 6; ++i) enemies.push_back(&NewEnemy());
    for (int i = 0; i < 5; ++i) Manager().OnEnemyKilledByGate(*enemies[i]);
    auto pitches = Pitches(GameSounds::ComboStep);
    ASSERT_EQ(pitches.size(), 4u);
    for (auto [step, semitones] : {std::pair{0, 0}, std::pair{1, 3}, std::pair{2, 6}, std::pair{3, 7}})
        EXPECT_FLOAT_EQ(pitches[step], std::pow(2.0f, semitones / 12.0f)) << "step " << step;
}

TEST_F(SoundManagerTest, ATapSwingsTheGateWithATickAndItsArrivalSlamsIt) {
    StartGame();
    audio->Clear();
    haptics->Clear();
    TheGate().SwitchState();  // open
    Frames(45);
    TheGate().SwitchState();  // shut again
    EXPECT_EQ(audio->Names(), (Names{"gate_swing", "gate_swing"}));
    // The swing is heard at the tap, but the slam waits until the gate has arrived. The wait ends
    // as the state turns Close, and one more frame passes before the slam is looked for.
    ASSERT_TRUE(FramesUntil([&] { return TheGate().GateState() == GateState::Close; }, 60));
    Frames();
    EXPECT_EQ(audio->Names(), (Names{"gate_swing", "gate_swing", "gate_slam"}));
    using Call = Platform::RecordingHapticsDevice::Call;
    const Call tick{Platform::RecordingHapticsDevice::Kind::Preset, Platform::HapticPreset::LightImpact};
    // Two taps make two ticks; the slam adds none of its own.
    EXPECT_EQ(haptics->Calls(), (std::vector<Call>{tick, tick}));

    // The final fight opens the gate by itself: it swings, but nobody tapped.
    haptics->Clear();
    audio->Clear();
    Manager().FinalFight();
    EXPECT_EQ(audio->Names(), (Names{"gate_swing"}));
    EXPECT_TRUE(haptics->Calls().empty());
}

TEST_F(SoundManagerTest, TheTapTickHonoursTheVibrationSwitch) {
    StartGame();
    haptics->Clear();
    HapticManager::SetEnabled(false);
    TheGate().SwitchState();
    EXPECT_TRUE(haptics->Calls().empty());
    // The audio record still holds the music from the start of the game, so only its newest entry
    // is compared.
    EXPECT_EQ(audio->Names().back(), "gate_swing") << "sound is its own switch";
}

TEST_F(SoundManagerTest, TheMenuSwitchSilencesEverythingAtOnceAndIsStored) {
    EXPECT_TRUE(SoundManager::IsEnabled()) << "on when never chosen";
    StartGame();
    auto& object = Create("SoundButton");
    auto& label = object.Add<Platform::TextLabel>();
    auto& toggle = object.Add<SoundToggle>();
    // The reference below is resolved by this id. The map is emptied afterwards because its shared
    // pointer would keep the object alive.
    data.objects["label"] = object.shared_from_this();
    data.Set(toggle, "_label", {{"ref", "label"}});
    data.objects.clear();
    Frames();
    EXPECT_EQ(label.Text(), "SOUND ON");
    ASSERT_EQ(audio->Loops(), (Names{"music_early"}));

    toggle.Toggle();
    EXPECT_EQ(label.Text(), "SOUND OFF");
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Platform::PreferenceStore::GetInt(SoundManager::EnabledKey, -1), 0);
    EXPECT_TRUE(audio->Loops().empty()) << "the music stops at once";
    toggle.Toggle();
    Frames();
    EXPECT_EQ(audio->Loops(), (Names{"music_early"})) << "and comes back with the switch";
    toggle.Toggle();
    audio->Clear();
    Enemy& enemy = NewEnemy();
    // A kill, a gate swing and a lost castle each make a sound in the tests above. The castle
    // comes last because it ends the level.
    Manager().OnEnemyKilledByGate(enemy);
    TheGate().SwitchState();
    Manager().OnCastleAttacked();
    EXPECT_TRUE(audio->Names().empty());

    toggle.Toggle();
    EXPECT_EQ(label.Text(), "SOUND ON");
    EXPECT_EQ(Platform::PreferenceStore::GetInt(SoundManager::EnabledKey, -1), 1);
    // The values are written straight to the store, past the toggle: 0 means off, and a stray
    // value such as -3 counts as on.
    for (auto [stored, enabled] : {std::pair{0, false}, std::pair{1, true}, std::pair{-3, true}}) {
        Platform::PreferenceStore::SetInt(SoundManager::EnabledKey, stored);
        EXPECT_EQ(SoundManager::IsEnabled(), enabled) << stored;
    }
}

}  // namespace
