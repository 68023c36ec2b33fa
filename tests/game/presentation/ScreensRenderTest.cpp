#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Modules.h"
#include "game/gate/Gate.h"
#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"
#include "game/presentation/HPBarHandler.h"
#include "game/presentation/LinearRoulette.h"
#include "game/soldiers/Ally.h"
#include "game/soldiers/Enemy.h"
#include "game/soldiers/Formation.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/camera/Camera.h"
#include "platform/core/Clock.h"
#include "platform/data/AppResources.h"
#include "platform/data/JsonSceneLoader.h"
#include "platform/input/ScreenInfo.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/GlobalRandom.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/window/OffscreenWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// The real main scene and level scenes, drawn into an offscreen window of 540 x 960 and read back.
class ScreensRenderTest : public Testing::WorldTest {
protected:
    static void SetUpTestSuite() {
        Testing::OffscreenWindow::Open();
        RegisterModules();
    }
    static void TearDownTestSuite() { Testing::OffscreenWindow::Close(); }

    void SetUp() override {
        OFFSCREEN_WINDOW_OR_SKIP();
        PreferenceStore::Close();
        GlobalRandom::Seed(1);
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDataFolder(_data.Path());
        std::string assets = GATEHOLD_SOURCE_DIR "/assets";
        AppResources::SetAssetsRoot(assets);
        world.SetSceneLoader(JsonSceneLoader::Open(std::make_shared<AssetLibrary>(assets)));
        world.Service<Renderer>();
        ASSERT_TRUE(world.LoadNow(0));
        ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 600));
        Frames(30);  // the menu fades in from black
    }
    void TearDown() override {
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDataFolder({});
        WorldTest::TearDown();
    }

    GameManager& Manager() { return *Services::Instance()->GameManager(); }
    // Steps as a frame does, then draws what the steps left, once.
    void Frames(int count = 1) {
        WorldTest::Frames(count);
        world.Service<Renderer>().Draw();
    }
    Rect ScreenRectOf(const std::string& name) {
        Rect found;
        world.ForEachActiveObject([&](SceneObject& object) {
            if (object.Name() == name) found = object.Get<RectangleTransform>()->WorldRect();
        });
        return found;
    }
    glm::vec2 ScreenPointOf(glm::vec3 world) { return glm::vec2(Camera::Main()->ScreenPointOf(world)); }

    static glm::vec4 PixelAt(glm::vec2 point) {
        std::uint8_t rgba[4] = {};
        glReadPixels(GLint(point.x), GLint(point.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3]) / 255.0f;
    }
    // The colour is mostly green (the start and next-level buttons), red, blue, ...
    static bool Greenish(glm::vec4 c) { return c.g > 0.55f && c.g > c.r + 0.25f && c.g > c.b + 0.25f; }
    static bool Reddish(glm::vec4 c) { return c.r > 0.5f && c.r > c.g + 0.25f && c.r > c.b + 0.25f; }
    static bool Bluish(glm::vec4 c) { return c.b > 0.5f && c.b > c.r + 0.25f && c.b > c.g + 0.1f; }

private:
    Testing::TempDir _data;
};

TEST_F(ScreensRenderTest, TheMenuShowsItsStartButtonAtTheBottomWhereTheLayoutPutsIt) {
    Frames();
    Rect button = ScreenRectOf("StartButton");
    ASSERT_GT(button.width, 200) << "a large button";
    EXPECT_LT(button.Max().y, 960 * 0.3f) << "in the lower part of the screen";
    EXPECT_TRUE(Greenish(PixelAt(button.Center())));
    EXPECT_TRUE(Greenish(PixelAt(button.Min() + glm::vec2(6, 6))));
    EXPECT_FALSE(Greenish(PixelAt(button.Min() - glm::vec2(6, 6)))) << "and not beyond it";
    EXPECT_FALSE(Greenish(PixelAt({button.Center().x, button.Max().y + 6})));
}

TEST_F(ScreensRenderTest, ThePlayScreenShowsSoldiersOfBothColoursAndTheGate) {
    Manager().StartLevel();
    ASSERT_TRUE(FramesUntil(
        [] { return !Scenes::FindAll<Ally>().empty() && !Scenes::FindAll<Enemy>().empty(); }, 1200));
    Frames();
    auto body = [](Component& soldier) { return soldier.Transform().Position() + glm::vec3(0, 3.5f, 0); };
    EXPECT_TRUE(Bluish(PixelAt(ScreenPointOf(body(*Scenes::FindAll<Ally>().front())))));
    EXPECT_TRUE(Reddish(PixelAt(ScreenPointOf(body(*Scenes::FindAll<Enemy>().front())))));
    auto gate = Services::Instance()->Gate();
    ASSERT_TRUE(gate);
    glm::vec4 door = PixelAt(ScreenPointOf(gate->Transform().Position() + glm::vec3(-2.5f, 1.5f, 0)));
    EXPECT_TRUE(door.r > door.g && door.g > door.b && door.r < 0.8f) << "the brown of the doors";
    Rect bar = ScreenRectOf("ProgressBar");
    EXPECT_GT(bar.y, 960 * 0.8f) << "the progress bar at the top";
}

TEST_F(ScreensRenderTest, TheWinScreenShowsTheRouletteWithTheNextLevelButton) {
    Manager().StartLevel();
    Manager().LevelCompleted();
    Frames(2);
    for (auto [tile, red] : {std::pair{"Tile2", true}, std::pair{"Tile1", false}}) {
        Rect rect = ScreenRectOf(tile);
        glm::vec4 pixel = PixelAt({rect.Center().x, rect.y + 4});
        EXPECT_TRUE(pixel.r > 0.85f && pixel.b < 0.4f) << tile << ": a warm tile";
        EXPECT_EQ(pixel.g < 0.4f, red) << tile;
    }
    Rect pointer = ScreenRectOf("Pointer");
    glm::vec4 white = PixelAt({pointer.Center().x, pointer.Max().y - 30});
    EXPECT_GT(white.r + white.g + white.b, 2.8f) << "the pointer";
    EXPECT_TRUE(Greenish(PixelAt(ScreenRectOf("NextLevelButton").Center() + glm::vec2(0, 30))));

    // The pointer sweeps: half a second on, it stands elsewhere.
    Frames(30);
    EXPECT_GT(std::abs(ScreenRectOf("Pointer").Center().x - pointer.Center().x), 50);
}

// What a player must see of the world, on the menu of a new player's first level: the castle behind the
// formation, soldiers far taller than the old 32 pixels of a front-row ally, shadows under them, and a
// gate kill's burst in front of the doors.
class WorldRenderTest : public ScreensRenderTest {
protected:
    // The formation's ally nearest the screen's middle.
    Ally& MiddleAlly() {
        auto allies = Services::Instance()->Formation()->Allies();
        EXPECT_FALSE(allies.empty());
        auto middle = std::min_element(allies.begin(), allies.end(), [](auto& a, auto& b) {
            return std::abs(a->Transform().Position().x) < std::abs(b->Transform().Position().x);
        });
        return **middle;
    }
    std::vector<glm::vec4> Column(int x, int fromY, int toY) {
        std::vector<glm::vec4> column;
        for (int y = fromY; y < toY; ++y) column.push_back(PixelAt({x, y}));
        return column;
    }
    static float Brightness(glm::vec4 c) { return c.r + c.g + c.b; }
    static bool Stone(glm::vec4 c) {
        return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.08f && c.r > 0.3f && c.r < 0.75f;
    }
};

TEST_F(WorldRenderTest, TheCastleWallStandsOnScreenBelowTheFormation) {
    Frames();
    auto castle = Scenes::FindObjectsWithTag("Castle");
    ASSERT_FALSE(castle.empty());
    glm::vec3 wallFace = castle.front()->Transform().Position() + glm::vec3(10, 1.5f, 1.3f);
    glm::vec2 wall = ScreenPointOf(wallFace);
    EXPECT_GT(wall.x, 0);
    EXPECT_LT(wall.x, 540);
    EXPECT_GT(wall.y, 20) << "on the screen, above its lower edge";
    EXPECT_LT(wall.y, ScreenPointOf(MiddleAlly().Transform().Position()).y) << "behind the formation";
    glm::vec4 pixel = PixelAt(wall);
    EXPECT_TRUE(Stone(pixel)) << pixel.r << " " << pixel.g << " " << pixel.b;
}

TEST_F(WorldRenderTest, SoldiersStandAtLeastTwiceTheirOldHeight) {
    constexpr int OldFrontRowHeight = 32;
    Frames();
    Ally& ally = MiddleAlly();
    glm::vec2 feet = ScreenPointOf(ally.Transform().Position());
    int x = int(ScreenPointOf(ally.Transform().Position() + glm::vec3(0, 3, 0)).x);
    int from = int(feet.y) + 1;  // above the feet: the shadow lies below them
    auto with = Column(x, from, 960);
    ally.Object().SetActive(false);
    Frames();
    auto without = Column(x, from, 960);
    int top = -1;
    for (int i = 0; i < int(with.size()); ++i) {
        if (glm::length(glm::vec3(with[i] - without[i])) > 0.1f) top = i;
    }
    EXPECT_GE(top + 1, 2 * OldFrontRowHeight) << "pixels of the ally above its feet";
}

TEST_F(WorldRenderTest, AShadowUnderASoldierIsDarkerThanTheGroundAroundIt) {
    Frames();
    glm::vec3 feet = MiddleAlly().Transform().Position();
    // Toward the camera from the feet, where the soldier hides none of its shadow, and the same road
    // farther back, where no shadow falls.
    glm::vec4 shadow = PixelAt(ScreenPointOf(feet + glm::vec3(0, 0, -1.2f)));
    glm::vec4 road = PixelAt(ScreenPointOf(feet + glm::vec3(0, 0, -6)));
    EXPECT_LT(Brightness(shadow), Brightness(road) - 0.25f)
        << Brightness(shadow) << " vs " << Brightness(road);
}

TEST_F(WorldRenderTest, AGateKillBurstsInFrontOfTheShutDoors) {
    auto gate = Services::Instance()->Gate();
    ASSERT_TRUE(gate);
    gate->SetState(false);
    Frames(40);
    ASSERT_EQ(gate->GateState(), GateState::Close);
    // Where the enemy dies: touching the doors from the spawn side, running at the camera.
    glm::vec3 doors = gate->Transform().Position();
    glm::quat facingThePlayer = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    auto effect = Services::Instance()->GameSettings()->EnemyDeathByGateEffectTemplate;
    ASSERT_TRUE(Scenes::Clone(effect, doors + glm::vec3(0, 0, 0.9f), facingThePlayer));
    Frames(4);
    EXPECT_GT(world.Service<Renderer>().LastFrame().particles, 20);
    glm::vec2 left = ScreenPointOf(doors + glm::vec3(-5, 0, 0));
    glm::vec2 top = ScreenPointOf(doors + glm::vec3(5, 5, 0));
    int red = 0;
    for (int y = int(left.y) - 40; y < int(top.y) + 40; y += 3) {
        for (int x = int(left.x); x < int(top.x); x += 3) red += Reddish(PixelAt({x, y}));
    }
    EXPECT_GT(red, 15) << "red sparks over the doors, not hidden behind them";
}

// Calls its function in its next frame's component step, as a boss's death or an enemy at the castle
// ends a level in the middle of a frame, after the components that start this frame have started.
class CallInFrame : public Component {
public:
    std::function<void()> call;
    void OnFrame() override {
        if (call) std::exchange(call, {})();
    }
};

class ResultScreenRenderTest : public ScreensRenderTest {
protected:
    // Plays a frame in which `end` ends the level: the frame whose drawing shows the result screen first.
    void EndLevelInAFrame(std::function<void()> end) {
        Manager().StartLevel();
        Frames();
        Create("Caller").Add<CallInFrame>().call = std::move(end);
        Frames();
    }
    std::string Text(const std::string& name) {
        std::string found;
        world.ForEachActiveObject([&](SceneObject& object) {
            if (object.Name() == name && object.Get<TextLabel>()) found = object.Get<TextLabel>()->Text();
        });
        return found;
    }
};

TEST_F(ResultScreenRenderTest, AWinScreenIsPaintedWithItsPanelOnTheFrameItShows) {
    EndLevelInAFrame([this] { Manager().LevelCompleted(); });
    ASSERT_EQ(Manager().GameState(), GameState::LevelCompleted);
    glm::vec4 panel = PixelAt({ScreenRectOf("RewardPanel").x + 12, ScreenRectOf("RewardPanel").Center().y});
    EXPECT_TRUE(Bluish(panel)) << "the panel's own blue, not the dimmed play screen: " << panel.r << " "
                               << panel.g << " " << panel.b;
    int multiplier = Scenes::FindFirst<LinearRoulette>()->currentValue;
    EXPECT_GT(multiplier, 0) << "the tile under the pointer is read before the first paint";
    EXPECT_EQ(Text("MultiplierText"), "X" + std::to_string(multiplier));
    // The panel's reward is the level's reward as credited, times the tile under the pointer.
    EXPECT_EQ(Text("RewardText"), std::to_string(Services::SettingsOrDefaults().CoinsPerLevel * multiplier));
    EXPECT_EQ(Text("ScoreText"), "SCORE " + std::to_string(Manager().Points().CurrentPoints));
}

// The level's reward flies from the panel to the coin badge: on its way the coins are drawn over the
// panel, not hidden under it.
TEST_F(ResultScreenRenderTest, TheRewardsCoinsAreDrawnOverThePanelOnTheirWayToTheBadge) {
    EndLevelInAFrame([this] { Manager().LevelCompleted(); });
    Frames(30);
    std::vector<glm::vec2> coins;
    world.ForEachActiveObject([&](SceneObject& object) {
        if (object.Name() == "FlyingCoin")
            coins.push_back(object.Get<RectangleTransform>()->WorldRect().Center());
    });
    ASSERT_FALSE(coins.empty());
    glm::vec2 leading =
        *std::max_element(coins.begin(), coins.end(), [](glm::vec2 a, glm::vec2 b) { return a.y < b.y; });
    EXPECT_GT(leading.y, ScreenRectOf("StandardCoinsText").Center().y) << "on its way up";
    EXPECT_LT(leading.y, ScreenRectOf("CoinsBadge").y) << "not there yet";
    ASSERT_TRUE(ScreenRectOf("RewardPanel").Contains(leading));
    glm::vec4 coin = PixelAt(leading);
    EXPECT_TRUE(coin.r > 0.85f && coin.g > 0.7f && coin.b < 0.7f)
        << "gold over the blue panel: " << coin.r << " " << coin.g << " " << coin.b;
}

TEST_F(ResultScreenRenderTest, ALossScreenIsPaintedWithItsPanelAndItsCauseOnTheFrameItShows) {
    EndLevelInAFrame([this] { Manager().OnCastleAttacked(); });
    ASSERT_EQ(Manager().GameState(), GameState::LevelFailed);
    glm::vec4 panel = PixelAt({ScreenRectOf("LossPanel").x + 12, ScreenRectOf("LossPanel").Center().y});
    EXPECT_TRUE(Reddish(panel)) << panel.r << " " << panel.g << " " << panel.b;
    EXPECT_EQ(Text("Reason"), "An enemy reached the castle!");
}

// A phone with a notch at the top and a home bar at the bottom: the screens keep out of both, while
// full-screen backgrounds still cover everything.
class NotchedScreensTest : public ScreensRenderTest {
protected:
    static constexpr ScreenRect Safe{0, 40, 540, 840};
    void SetUp() override {
        ScreenInfo::SetSafeArea(Safe);
        ScreensRenderTest::SetUp();
    }
    void TearDown() override {
        ScreenInfo::SetSafeArea({0, 0, ScreenInfo::Size().x, ScreenInfo::Size().y});
        ScreensRenderTest::TearDown();
    }
};

TEST_F(NotchedScreensTest, LabelsAndButtonsStayInsideTheSafeArea) {
    Rect level = ScreenRectOf("LevelBadge");
    Rect coins = ScreenRectOf("CoinsBadge");
    for (const Rect& badge : {level, coins}) {
        EXPECT_LE(badge.Max().y, Safe.y + Safe.height);
        EXPECT_GT(badge.Max().y, Safe.y + Safe.height - 40) << "still at the top";
    }
    EXPECT_LE(coins.Max().x, Safe.x + Safe.width);
    EXPECT_GE(ScreenRectOf("VibrationButton").y, Safe.y);
    Manager().StartLevel();
    Manager().LevelFailed();
    Frames();
    EXPECT_GE(ScreenRectOf("RetryButton").y, Safe.y);
    Rect dim = ScreenRectOf("Dim");
    EXPECT_EQ(dim.y, 0);
    EXPECT_EQ(dim.height, 960) << "the loss screen's dimming covers the whole screen";
}

// Text over the play scene, measured as the player sees it: each label's glyph pixels (found by drawing
// the frame again with the label's colour inverted, all else held still) against the pixels round them
// within a few pixels, by the relative-luminance contrast ratio that readability guidelines use.
class TextReadabilityRenderTest : public ScreensRenderTest {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;
    using Pixels = std::vector<glm::vec3>;

    static Pixels Screen() {
        std::vector<std::uint8_t> rgba(std::size_t(Width) * Height * 4);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        Pixels pixels;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            pixels.emplace_back(glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f);
        return pixels;
    }
    static float Luminance(glm::vec3 srgb) {
        auto linear = [](float c) {
            return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(srgb.r) + 0.7152f * linear(srgb.g) + 0.0722f * linear(srgb.b);
    }
    static float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

    struct Measure {
        int glyphPixels = 0;
        float contrast = 0;    // the glyphs' mean against the ring's mean
        float worstShare = 0;  // the share of ring pixels below 4.5:1 against the glyphs
    };
    // The label drawn with `text` over the current scene.
    Measure MeasureLabel(TextLabel& label, const std::string& text) {
        label.SetText(text);
        Frames();
        Pixels shown = Screen();
        glm::vec4 color = label.Color();
        label.SetColor({1 - color.r, 1 - color.g, 1 - color.b, color.a});
        Frames();
        Pixels inverted = Screen();
        label.SetColor(color);
        float full = std::abs(2 * color.r - 1) + std::abs(2 * color.g - 1) + std::abs(2 * color.b - 1);
        std::vector<int> kind(shown.size());  // 0 untouched, 1 glyph edge, 2 glyph
        for (std::size_t i = 0; i < shown.size(); ++i) {
            glm::vec3 change = glm::abs(shown[i] - inverted[i]);
            float amount = change.r + change.g + change.b;
            kind[i] = amount > 0.8f * full ? 2 : amount > 0.05f ? 1 : 0;
        }
        Measure measure;
        float glyphs = 0;
        std::vector<float> ring;
        constexpr int Reach = 2;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                std::size_t i = std::size_t(y) * Width + x;
                if (kind[i] == 2) {
                    ++measure.glyphPixels;
                    glyphs += Luminance(shown[i]);
                    continue;
                }
                if (kind[i] != 0) continue;
                bool near = false;
                for (int dy = -Reach; dy <= Reach && !near; ++dy) {
                    for (int dx = -Reach; dx <= Reach && !near; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < Width && ny < Height &&
                               kind[std::size_t(ny) * Width + nx] == 2;
                    }
                }
                if (near) ring.push_back(Luminance(shown[i]));
            }
        }
        if (measure.glyphPixels == 0 || ring.empty()) return measure;
        glyphs /= float(measure.glyphPixels);
        float around = 0;
        int poor = 0;
        for (float luminance : ring) {
            around += luminance;
            if (Contrast(glyphs, luminance) < 4.5f) ++poor;
        }
        measure.contrast = Contrast(glyphs, around / float(ring.size()));
        measure.worstShare = float(poor) / float(ring.size());
        return measure;
    }
    TextLabel* Label(const std::string& name) {
        for (auto& label : Scenes::FindAll<TextLabel>()) {
            if (label->Object().Name() == name) return label.Get();
        }
        return nullptr;
    }
};

TEST_F(TextReadabilityRenderTest, EveryTextOverThePlaySceneStandsOutFromWhatIsBehindIt) {
    Manager().StartLevel();
    ASSERT_TRUE(FramesUntil([] { return !Scenes::FindAll<Ally>().empty(); }, 1200));
    Clock::SetTimeScale(0);  // the scene holds still between the two draws
    const std::pair<std::string, std::string> labels[] = {
        {"ComboText", "COMBO x2"}, {"PraiseText", "NICE!"},  {"PointsText", "120"},
        {"CoinsText", "75"},       {"ScorePopupText", "+2"},
    };
    for (auto& [name, text] : labels) {
        auto* label = Label(name);
        ASSERT_TRUE(label) << name;
        Measure measure = MeasureLabel(*label, text);
        EXPECT_GT(measure.glyphPixels, 30) << name << ": the text is on the screen";
        EXPECT_GE(measure.contrast, 4.5f) << name;
        EXPECT_LT(measure.worstShare, 0.05f) << name << ": hardly a pixel round it blends in";
        std::cout << name << ": contrast " << measure.contrast << ":1, " << measure.worstShare * 100
                  << "% of the ring below 4.5:1\n";
    }
    Clock::SetTimeScale(1);
}

// The bar's template, cloned where the camera sees it: its fill reads from the screen's left.
TEST_F(ScreensRenderTest, AHitPointBarFillsFromTheLeftOfTheScreen) {
    AssetLibrary library(GATEHOLD_SOURCE_DIR "/assets");
    std::string error;
    auto bar = library.LoadTemplate("templates/ui_hp_bar.json", error);
    ASSERT_TRUE(bar) << error;
    auto clone = Scenes::Clone(bar, {0, 3, 10}, glm::angleAxis(2.0f, glm::vec3(0, 1, 0)));
    auto& handler = *clone->Get<HPBarHandler>();
    handler.Setup(10);
    handler.UpdateUI(3);
    Frames();
    glm::vec2 centre = ScreenPointOf(clone->Transform().Position());
    float halfWidth = glm::length(
        ScreenPointOf(clone->Transform().Position() + Camera::Main()->Transform().Right() * 2.0f) - centre);
    ASSERT_GT(halfWidth, 10) << "the bar is visible";
    glm::vec4 left = PixelAt(centre - glm::vec2(halfWidth * 0.7f, 0));
    glm::vec4 right = PixelAt(centre + glm::vec2(halfWidth * 0.7f, 0));
    EXPECT_TRUE(Reddish(left)) << left.r << " " << left.g << " " << left.b;
    EXPECT_LT(right.r + right.g + right.b, 0.6f) << "the empty part shows the dark background";
}

}  // namespace
