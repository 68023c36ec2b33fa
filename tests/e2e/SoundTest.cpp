// What a player hears, through the real scenes: the sounds of a won and of a lost level in order, the
// menu's sound switch kept across launches, and the samples that the real binary hands to SDL's disk driver.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>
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
constexpr std::string_view SoundButton = "SoundButton";

class SoundTest : public GameRun {
protected:
    void SetUp() override { Platform::Audio::Install(audio); }
    void TearDown() override {
        GameRun::TearDown();
        Platform::Audio::Install(nullptr);
    }

    std::ptrdiff_t Count(std::string_view sound) const {
        auto names = audio->Names();
        return std::count(names.begin(), names.end(), sound);
    }
    std::ptrdiff_t First(std::string_view sound) const {
        auto names = audio->Names();
        return std::find(names.begin(), names.end(), sound) - names.begin();
    }

    std::shared_ptr<Platform::RecordingAudioDevice> audio =
        std::make_shared<Platform::RecordingAudioDevice>();
};

TEST_F(SoundTest, AWonFirstLevelPlaysEachOfItsMomentsInOrder) {
    CommandLine options = Options();
    options.Autoplay = true;
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Menu; }));
    EXPECT_TRUE(audio->Names().empty()) << "the menu is quiet";
    int gateKills = 0;
    int alliesJoined = 0;
    Manager().OnEnemyDefeated.AddListener([&] { ++gateKills; });
    Manager().OnAllyEarned.AddListener([&] { ++alliesJoined; });
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::FinalFight; }));
    EXPECT_EQ(audio->Loops(), (Names{"music"}));
    ASSERT_TRUE(PlayToEnd());
    ASSERT_EQ(LastMatch().State, GameState::LevelCompleted);

    Names names = audio->Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "music") << "the play starts the music, before any tap";
    EXPECT_EQ(Names(names.end() - 2, names.end()), (Names{"boss_down", "win"}));
    EXPECT_EQ(Count("enemy_crushed"), gateKills);
    EXPECT_EQ(Count("ally_joined"), alliesJoined);
    EXPECT_EQ(Count("boss_hit"), Level(0)->EnemyBossHP) << "one for every hit the boss takes";
    EXPECT_EQ(Count("loss"), 0);
    EXPECT_LT(First("gate_swing"), First("ally_joined")) << "the gate opened for the first ally";
    EXPECT_LT(First("gate_swing"), First("gate_slam")) << "a slam ends a swing";
    for (auto sound : {"coin", "combo_step", "praise"}) EXPECT_GT(Count(sound), 0) << sound;
    EXPECT_LE(Count("praise"), gateKills + alliesJoined);
    EXPECT_TRUE(audio->Loops().empty()) << "the music ends with the level";
}

TEST_F(SoundTest, ALevelLostWithoutATapEndsOnTheLossStinger) {
    CommandLine options = Options();
    StoreLevel(options, PlainLevel);
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::FinalFight; }));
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
    CommandLine options = OffscreenOptions("player");
    StoreLevel(options, PlainLevel);  // past the tutorial, whose hint would hold the game before a kill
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
        for (int i = 0; i < 3; ++i) Frame();
    };
    launch();
    EXPECT_EQ(label(), "SOUND ON") << "a new player hears the game";
    press(SoundButton);
    EXPECT_EQ(label(), "SOUND OFF");
    Stop();

    launch();
    EXPECT_EQ(label(), "SOUND OFF");
    press(ButtonPress::StartLevel);
    ASSERT_EQ(State(), GameState::Game);
    int gateKills = 0;
    Manager().OnEnemyDefeated.AddListener([&] { ++gateKills; });
    ASSERT_TRUE(FramesUntil([&] { return gateKills > 0; }, 3000));
    EXPECT_TRUE(audio->Names().empty())
        << "off: not the music, not a kill: " << fmt::format("{}", fmt::join(audio->Names(), " "));
    Stop();

    launch();
    press(SoundButton);
    EXPECT_EQ(label(), "SOUND ON");
    Stop();
    launch();
    EXPECT_EQ(label(), "SOUND ON");
    press(ButtonPress::StartLevel);
    EXPECT_EQ(audio->Loops(), (Names{"music"}));
}

TEST_F(SoundTest, TheSoundHoldsWhileTheGameIsInTheBackground) {
    if (!CanDrawOffscreen()) GTEST_SKIP() << "no EGL display here: an offscreen run is impossible";
    CommandLine options = OffscreenOptions();
    Start(options);
    Frame();
    EXPECT_FALSE(audio->Paused());
    Platform::AppLifecycle::Notify(true);
    EXPECT_TRUE(audio->Paused());
    Platform::AppLifecycle::Notify(false);
    EXPECT_FALSE(audio->Paused());
    Stop();
    Platform::AppLifecycle::Notify(true);
    EXPECT_FALSE(audio->Paused()) << "a closed run listens no more";
    Platform::AppLifecycle::Notify(false);
}

// The real binary, offscreen, with SDL's disk driver chosen in its environment: what it writes is the
// mixed sound of a match, and it is not silence.
TEST_F(SoundTest, TheBinaryHandsAudibleSamplesToSdlsDiskDriver) {
    if (!CanDrawOffscreen()) GTEST_SKIP() << "no EGL display here: an offscreen run is impossible";
    auto file = temp.Path() / "heard.raw";
    std::string command = fmt::format(
        "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='{}' '{}' --offscreen --autoplay --frames 480 --seed 3 "
        "--assets '{}' --data-dir '{}' > '{}' 2>&1",
        file.string(), GATEHOLD_BINARY, AssetsFolder().string(), (temp.Path() / "data").string(),
        (temp.Path() / "run.log").string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto samples = ReadRawFloats(file);
    ASSERT_GT(samples.size(), 4096u) << "the driver wrote " << samples.size() << " samples";
    double rms = Rms(samples);
    EXPECT_GT(rms, 0.02) << "over " << samples.size() << " samples";
    for (float sample : samples) ASSERT_LT(std::abs(sample), 1.0f) << "the mix never clips";
}

}  // namespace
}  // namespace Testing
