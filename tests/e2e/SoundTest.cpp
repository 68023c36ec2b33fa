// What a player hears, through the real scenes: the sounds of a won and of a lost level in order, the
// menu's sound switch kept across launches, and the samples that the real binary hands to SDL's disk driver.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/ButtonPress.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundToggle.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Scenes.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/AppLifecycle.h"
#include "platform/window/Window.h"
#include "tests/e2e/GameRun.h"
#include "tests/platform/window/OffscreenWindow.h"
#include "tests/support/RawAudio.h"

namespace Testing {
namespace {

using Names = std::vector<std::string>;

// A level without hints on the single gate.
constexpr int PlainLevel = 3;
// Both the wait for the menu and the press look the switch up by this name, so it must match the
// button in the scene.
constexpr std::string_view SoundButton = "SoundButton";

// Runs the game against a recorder in place of a real audio device; the tests then compare the
// names it was asked to play, and the loops still going, with what happened in the match.
class SoundTest : public GameRun {
protected:
    // Installed before a test calls Start, so the menu's very first sound is already recorded.
    void SetUp() override { Platform::Audio::Install(audio); }
    // The base's teardown goes first, while the recorder is still installed. Then the process-wide
    // device is cleared, so the next test does not inherit this one.
    void TearDown() override {
        GameRun::TearDown();
        Platform::Audio::Install(nullptr);
    }

    std::ptrdiff_t Count(std::string_view sound) const {
        auto names = audio->Names();
        return std::count(names.begin(), names.end(), sound);
    }
    // The position of the first play. A sound never played gives the length of the list, which is
    // past every played one, so First(a) < First(b) fails when a is missing but holds when only b
    // is.
    std::ptrdiff_t First(std::string_view sound) const {
        auto names = audio->Names();
        return std::find(names.begin(), names.end(), sound) - names.begin();
    }

    // One recorder serves every launch of a test: names add up across Stop and Start until Clear.
    std::shared_ptr<Platform::RecordingAudioDevice> audio =
        std::make_shared<Platform::RecordingAudioDevice>();
};

TEST_F(SoundTest, AWonFirstLevelPlaysEachOfItsMomentsInOrder) {
    CommandLine options = Options();
    options.Autoplay = true;
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Menu; }));
    EXPECT_EQ(audio->Names(), (Names{"music_menu"})) << "the menu's first frame has its music";
    EXPECT_EQ(audio->Loops(), (Names{"music_menu"}));
    // The expected counts come from the match's own events, not from fixed numbers. The listeners
    // are added while the menu is still up, so no kill or ally is missed.
    int gateKills = 0;
    int alliesJoined = 0;
    Manager().OnEnemyDefeated.AddListener([&] { ++gateKills; });
    Manager().OnAllyEarned.AddListener([&] { ++alliesJoined; });
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::FinalFight; }));
    EXPECT_EQ(audio->Loops(), (Names{"music_early"})) << "the first part's loop, on into the final fight";
    ASSERT_TRUE(PlayToEnd());
    ASSERT_EQ(LastMatch().State, GameState::LevelCompleted);

    Names names = audio->Names();
    // Guards the ranges below, which step three names in from the front and two back from the end.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(Names(names.begin(), names.begin() + 3), (Names{"music_menu", "click", "music_early"}))
        << "the start button's press, then the play's music, before any tap";
    EXPECT_EQ(Names(names.end() - 2, names.end()), (Names{"boss_down", "win"}));
    EXPECT_EQ(Count("enemy_crushed"), gateKills);
    EXPECT_EQ(Count("ally_joined"), alliesJoined);
    EXPECT_EQ(Count("boss_hit"), Level(0)->EnemyBossHP) << "one for every hit the boss takes";
    EXPECT_EQ(Count("loss"), 0);
    EXPECT_LT(First("gate_swing"), First("ally_joined")) << "the gate opened for the first ally";
    EXPECT_LT(First("gate_swing"), First("gate_slam")) << "a slam ends a swing";
    for (auto sound : {"coin", "combo_step", "praise"}) EXPECT_GT(Count(sound), 0) << sound;
    // At most one praise for each kill or joined ally; not each of them has to earn one.
    EXPECT_LE(Count("praise"), gateKills + alliesJoined);
    EXPECT_TRUE(audio->Loops().empty()) << "the music ends with the level";
}

TEST_F(SoundTest, ALevelLostWithoutATapEndsOnTheLossStinger) {
    CommandLine options = Options();
    StoreLevel(options, PlainLevel);
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::FinalFight; }));
    // Without Autoplay nobody taps, so the count is still 1 here; an earlier opening would have
    // made it at least 2.
    EXPECT_EQ(Count("gate_swing"), 1) << "only the final fight opened the gate";
    EXPECT_GT(Count("enemy_crushed"), 0) << "the shut gate crushed the foes";
    EXPECT_EQ(Count("ally_joined"), 0);
    ASSERT_TRUE(PlayToEnd());
    ASSERT_EQ(LastMatch().State, GameState::LevelFailed);
    EXPECT_EQ(audio->Names().back(), "loss");
    EXPECT_EQ(Count("win") + Count("boss_down"), 0);
    EXPECT_TRUE(audio->Loops().empty());
}

// On the menu of an offscreen run, which waits for the player's press.
TEST_F(SoundTest, TheMenuSwitchIsRememberedByTheNextLaunch) {
    if (!CanDrawOffscreen()) GTEST_SKIP() << "no EGL display here: an offscreen run is impossible";
    // The same options serve all four launches, so each one starts from what the launch before it
    // stored.
    CommandLine options = OffscreenOptions("player");
    StoreLevel(options, PlainLevel);  // past the tutorial, whose hint would hold the game before a kill
    // Gives an empty string when the scene has no switch, so a comparison fails instead of a null
    // being followed.
    auto label = [] {
        auto button = Platform::Scenes::FindFirst<SoundToggle>();
        return button ? button->Transform().Find("Label")->Object().Get<Platform::TextLabel>()->Text()
                      : std::string();
    };
    // A launch up to its menu, with the switch's label shown.
    auto launch = [&] {
        Start(options);
        ASSERT_TRUE(FramesUntil([] { return ButtonPress::ButtonPoint(SoundButton).has_value(); }, 600));
        Frame();
    };
    auto press = [&](std::string_view button) {
        ASSERT_TRUE(finger.PressButton(button));
        // A few frames pass before the caller looks at what the press did.
        for (int i = 0; i < 3; ++i) Frame();
    };
    launch();
    EXPECT_EQ(label(), "SOUND ON") << "a new player hears the game";
    press(SoundButton);
    EXPECT_EQ(label(), "SOUND OFF");
    Stop();

    // Drops the first launch's menu music and clicks, which would otherwise fail the check for
    // silence below.
    audio->Clear();
    launch();
    EXPECT_EQ(label(), "SOUND OFF");
    press(ButtonPress::StartLevel);
    ASSERT_EQ(State(), GameState::Game);
    // Silence is only worth checking once something would have sounded, so the test waits for a
    // kill by the shut gate.
    int gateKills = 0;
    Manager().OnEnemyDefeated.AddListener([&] { ++gateKills; });
    ASSERT_TRUE(FramesUntil([&] { return gateKills > 0; }, 3000));
    EXPECT_TRUE(audio->Names().empty())
        << "off: not the music, not a kill: " << fmt::format("{}", fmt::join(audio->Names(), " "));
    Stop();

    // Starts with the sound off and turns it on again, so the last launch shows that ON is
    // remembered as well as OFF.
    launch();
    press(SoundButton);
    EXPECT_EQ(label(), "SOUND ON");
    Stop();
    launch();
    EXPECT_EQ(label(), "SOUND ON");
    EXPECT_EQ(audio->Loops(), (Names{"music_menu"}));
    // Without this the front of the list would be a sound from an earlier launch, not the click of
    // the press below.
    audio->Clear();
    press(ButtonPress::StartLevel);
    EXPECT_EQ(audio->Loops(), (Names{"music_early"}));
    EXPECT_EQ(audio->Names().front(), "click") << "the press itself sounds first";
}

TEST_F(SoundTest, TheSoundHoldsWhileTheGameIsInTheBackground) {
    if (!CanDrawOffscreen()) GTEST_SKIP() << "no EGL display here: an offscreen run is impossible";
    CommandLine options = OffscreenOptions();
    Start(options);
    Frame();
    EXPECT_FALSE(audio->Paused());
    // True sends the game to the background, false brings it back.
    Platform::AppLifecycle::Notify(true);
    EXPECT_TRUE(audio->Paused());
    Platform::AppLifecycle::Notify(false);
    EXPECT_FALSE(audio->Paused());
    Stop();
    Platform::AppLifecycle::Notify(true);
    EXPECT_FALSE(audio->Paused()) << "a closed run listens no more";
    // Pairs with the call above, so the test ends in the foreground.
    Platform::AppLifecycle::Notify(false);
}

// The real binary, offscreen, with SDL's disk driver chosen in its environment: what it writes is the
// mixed sound as a player would hear it. The menu's music alone sits at a listening level, a match's
// effects stand well above it, and no sample comes within 1 dB of full scale.
class HeardSoundTest : public SoundTest {
protected:
    // Full scale, 1, is 0 dB and 0.1 is -20 dB. The floor of 1e-9 turns pure silence into -180 dB
    // instead of minus infinity.
    static double Decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }
    // The largest distance from zero, so troughs count like crests; no samples give 0.
    static float Peak(const std::vector<float>& samples) {
        float peak = 0;
        for (float sample : samples) peak = std::max(peak, std::abs(sample));
        return peak;
    }
    // The samples of a run with `options`, without the first tenth of a second (the device's start).
    std::vector<float> Heard(const std::string& name, const std::string& options) {
        auto file = temp.Path() / (name + ".raw");
        // The two variables apply to this one command. Paths stand in single quotes, so they must
        // not contain one. Each name has its own data folder, sound file and log.
        std::string command = fmt::format(
            "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='{}' '{}' --offscreen {} --seed 3 --assets '{}' "
            "--data-dir '{}' > '{}' 2>&1",
            file.string(), GATEHOLD_BINARY, options, AssetsFolder().string(), (temp.Path() / name).string(),
            (temp.Path() / (name + ".log")).string());
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        auto samples = ReadRawFloats(file);
        // A tenth of a second at 44100 values per second.
        constexpr std::size_t Start = 4410;
        EXPECT_GT(samples.size(), Start + 4096) << name << ": the driver wrote " << samples.size();
        // Stepping Start values into a shorter list would pass its end.
        if (samples.size() <= Start) return {};
        return {samples.begin() + Start, samples.end()};
    }
};

TEST_F(HeardSoundTest, TheMenusMusicSitsAtListeningLevelAndAMatchsEffectsAboveItWithoutClipping) {
    if (!CanDrawOffscreen()) GTEST_SKIP() << "no EGL display here: an offscreen run is impossible";
    // Without autoplay the offscreen menu waits for a press, so these 120 frames hold its music
    // alone.
    auto menu = Heard("menu", "--frames 120");
    // The music is measured by its RMS, the match by its highest sample. The bounds -20 and -13 dB
    // are levels of 0.1 and about 0.22.
    double music = Decibels(Rms(menu));
    EXPECT_GT(music, -20) << "the menu is not silent, nor a whisper under the effects";
    EXPECT_LT(music, -13) << "and leaves the effects room above it";
    auto match = Heard("match", "--autoplay --frames 480");
    double peak = Decibels(Peak(match));
    EXPECT_LT(peak, -1) << "effects peak 1 dB under full scale, the mix never clips";
    // With music at -15 dB the peak has to lie between -5 and -1 dB. Even at the music's upper
    // bound of -13 dB, 2 dB are left between the two limits.
    EXPECT_GT(peak, music + 10) << "the effects stand out of the music";
    std::cout << "menu music " << music << " dBFS RMS over " << menu.size() << " samples; match peak " << peak
              << " dBFS, RMS " << Decibels(Rms(match)) << " dBFS over " << match.size() << " samples\n";
}

}  // namespace
}  // namespace Testing
