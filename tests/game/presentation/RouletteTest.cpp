/*
 * Checks a roulette whose pointer picks a multiplier from the text of the tile under it, and the
 * reward panel that shows and collects the multiplied coins. The fixture builds the whole scene in
 * code: SetUp makes the canvas, tiles, pointer and labels and links the roulette to them, and
 * MakePanel adds the panel for the tests that need it. A test places the pointer by hand and then
 * either runs a frame, in which the roulette reads the position, or stops the pointer, which takes
 * a reading at once. The panel picks up the roulette's value and the end of an offer in its own
 * frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/CacheManager.h"
#include "game/match/GameSettings.h"
#include "game/presentation/LevelCompleted.h"
#include "game/presentation/LinearRoulette.h"
#include "game/presentation/PresentationModule.h"
#include "game/registry/ServiceRegistry.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/input/ScreenInfo.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputGroup.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiModule.h"
#include "tests/game/match/MatchFixture.h"

using Platform::AnimationController;
using Platform::RectangleTransform;
using Platform::SceneObject;
using Platform::TextLabel;

namespace {

// A reward panel on a screen canvas of 1000 x 500 pixels: four tiles of 100 x 100 in a row from (100, 0),
// (200, 0), (300, 0) and (500, 0) (a gap between the third and the fourth), a fifth from (230, 60) over the
// second and third, and a pointer that the test places. Every tile bounces on "bounce".
class RouletteTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // The screen size is global state, which TearDown puts back.
        Platform::ScreenInfo::SetSize({1000, 500});
        Platform::PreferenceStore::Close();
        Platform::UiModule::RegisterTypes();
        Platform::AnimationModule::RegisterTypes();
        PresentationModule::RegisterTypes();
        canvas.Add<Platform::Canvas>();
        struct Tile {
            glm::vec2 corner;
            std::string text;
        };
        // The order matters twice: where tiles overlap the earlier one wins, and the tests address
        // tiles by index, from 0 for x2 to 4 for x7.
        for (auto& [corner, text] : std::vector<Tile>{{{100, 0}, "x2"},
                                                      {{200, 0}, "x3"},
                                                      {{300, 0}, "x5"},
                                                      {{500, 0}, "X10"},
                                                      {{230, 60}, "x7"}}) {
            tiles.push_back(&MakeTile(corner, text));
        }
        pointer = &Element("Pointer", {0, 0}, {10, 10});
        // This controller gets no asset, since the tests read only its speed.
        pointer->Object().Add<AnimationController>();
        panel.Add<Platform::InputGroup>();
        // Made for every test, but linked only by MakePanel.
        for (auto* name : {"StandardCoins", "ButtonCaption", "Reward", "Multiplier"})
            Element(name, {0, 0}, {10, 10}).Object().Add<TextLabel>();
        Link(RouletteObject(), Roulette(), "pointerAnimator", pointer->Object(), "AnimationController");
        Link(RouletteObject(), Roulette(), "pointerRectTransform", pointer->Object(), "RectangleTransform");
        // Link handles one target at a time, so the list is built here: all five ids must be in
        // the table when the single Set below resolves them.
        nlohmann::json tileRefs = nlohmann::json::array();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            std::string id = "tile" + std::to_string(i);
            data.objects[id] = tiles[i]->Object().shared_from_this();
            tileRefs.push_back({{"ref", id}, {"component", "TextLabel"}});
        }
        data.Set(Roulette(), "tiles", tileRefs);
        data.objects.clear();
    }
    void TearDown() override {
        Platform::ScreenInfo::Reset();
        WorldTest::TearDown();
    }

    // The panel with its labels, the roulette and standardCoins 50 (started on the next frame).
    LevelCompleted& MakePanel() {
        auto& component = panel.Add<LevelCompleted>();
        Link(panel, component, "roulette", RouletteObject(), "LinearRoulette");
        Link(panel, component, "canvasGroup", panel, "InputGroup");
        // Pairs a field of the panel with the name of the scene object whose label it shows.
        for (auto [field, name] : std::vector<std::pair<const char*, const char*>>{
                 {"standardCoinsText", "StandardCoins"},
                 {"standardCoinsButtonText", "ButtonCaption"},
                 {"winRewardCoinsText", "Reward"},
                 {"winRewardCoinsMultiplierText", "Multiplier"}}) {
            Link(panel, component, field, Named(name), "TextLabel");
        }
        data.Set(component, "standardCoins", 50);
        return component;
    }

    // Puts the pointer's position (its pivot) at a screen point (y 50: the row's middle, below the fifth
    // tile).
    void PointAt(float x, float y = 50) { pointer->SetAnchoredPosition({x, y}); }
    // Reads the parameter that the roulette sets, not an animation: the tiles' controller has no
    // state to bounce in.
    bool Bouncing(int tile) {
        return tiles[tile]->Object().Get<AnimationController>()->GetBool(
            AnimationController::ParameterId("bounce"));
    }
    // 0 while the pointer is stopped, 1 while it runs.
    float PointerSpeed() { return pointer->Object().Get<AnimationController>()->Speed(); }
    LinearRoulette& Roulette() { return *RouletteObject().Get<LinearRoulette>(); }
    // Creates the object and its component on first use. Roulette() goes through here too, so
    // either may be called first, even within one argument list, and both reach the same roulette.
    SceneObject& RouletteObject() {
        if (!roulette) roulette = &Create("Roulette");
        if (!roulette->Get<LinearRoulette>()) roulette->Add<LinearRoulette>();
        return *roulette;
    }
    std::string Text(const char* name) { return Named(name).Get<TextLabel>()->Text(); }

    // Created while the fixture is constructed, hence already there when SetUp runs.
    SceneObject& canvas = Create("Canvas");
    SceneObject& panel = Create("Panel");
    SceneObject* roulette = nullptr;
    std::vector<RectangleTransform*> tiles;
    RectangleTransform* pointer = nullptr;
    // Its table of objects is filled just before a reference is set and emptied right after, so
    // ids can be used again.
    Testing::TestData data;

private:
    RectangleTransform& Element(const std::string& name, glm::vec2 corner, glm::vec2 size) {
        auto& object = Create(name);
        object.Transform().SetParent(canvas.TransformRef(), false);
        auto& rect = object.Add<RectangleTransform>();
        // With anchors and pivot all at zero, the anchored position is simply the offset of the
        // element's lower left corner from that of the canvas.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(corner);
        return rect;
    }
    // A tile needs both parts: the label gives the multiplier and the controller takes the bounce.
    RectangleTransform& MakeTile(glm::vec2 corner, const std::string& text) {
        auto& tile = Element("Tile " + text, corner, {100, 100});
        tile.Object().Add<TextLabel>().SetText(text);
        tile.Object().Add<AnimationController>().SetController(BounceController());
        return tile;
    }
    // The least that can carry the flag: one Bool parameter, and one layer with a single resting
    // state.
    std::shared_ptr<const Platform::AnimatorControllerAsset> BounceController() {
        nlohmann::json asset = {{"parameters", {{{"name", "bounce"}, {"type", "Bool"}}}},
                                {"layers", {{{"name", "Base"}, {"states", {{{"name", "Rest"}}}}}}}};
        return std::static_pointer_cast<const Platform::AnimatorControllerAsset>(
            Platform::AnimatorControllerAsset::Make(asset, data));
    }
    // Returns the first match, so names have to be unique in the scene. An unknown name throws and
    // fails the test at once.
    SceneObject& Named(const std::string& name) {
        for (auto& object : world.ActiveScene().Objects()) {
            if (object->Name() == name) return *object;
        }
        throw std::runtime_error("no object " + name);
    }
    // Enters the target under a passing id, sets the field by a reference to that id and a
    // component type, then empties the table for the next link.
    void Link(SceneObject&, Platform::Component& owner, const char* field, SceneObject& target,
              const char* component) {
        data.objects["target"] = target.shared_from_this();
        data.Set(owner, field, {{"ref", "target"}, {"component", component}});
        data.objects.clear();
    }
};

TEST_F(RouletteTest, ValueFollowsTheFirstTileUnderThePointerAndHoldsBetweenTiles) {
    struct Case {
        glm::vec2 point;
        int expected;
    };
    // The cases share one roulette that is not reset, so their order counts: the gap at 450
    // expects 5 only because the case before it left 5. The fourth tile spans 500 to 600, so 599
    // is still inside it, and 900 then keeps its 10.
    const Case cases[] = {
        {{150, 50}, 2},                    // inside the first tile
        {{250, 50}, 3},                    // the second, below the fifth
        {{250, 80}, 3},                    // where the second and the fifth overlap, the second counts
        {{250, 130}, 7},                   // only the fifth
        {{320, 80}, 5},                    // the third before the fifth
        {{450, 50}, 5},                    // the gap: the last value stays
        {{599, 50}, 10}, {{900, 50}, 10},  // past every tile
        {{100, 50}, 2},                    // an edge counts as inside
    };
    for (auto [point, expected] : cases) {
        SCOPED_TRACE(point.x);
        SCOPED_TRACE(point.y);
        PointAt(point.x, point.y);
        Frames();
        EXPECT_EQ(Roulette().currentValue, expected);
    }
}

TEST_F(RouletteTest, MultipliersAreTheDigitsOfTheTileText) {
    struct Case {
        std::string text;
        int expected;  // -1: refused, the value stays
    };
    // Spaces and the sign before the number are skipped, so " x 1 2 " gives 12, but a point
    // refuses the whole text rather than giving 1 or 15. The last text is beyond a 32-bit int. The
    // multiplication sign is written as its UTF-8 bytes in a literal of its own, because a 4
    // directly after the escape would be read as part of it.
    const Case cases[] = {
        {"x3", 3},
        {"X10", 10},
        {"\xc3\x97"
         "4",
         4},
        {" x 1 2 ", 12},
        {"007", 7},
        {"x", -1},
        {"", -1},
        {"x1.5", -1},
        {"x3.", -1},
        {"x99999999999", -1},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // No case expects 42, so a refused text shows as an untouched value.
        Roulette().currentValue = 42;
        TextLabel label;
        label.SetText(text);
        Roulette().UpdateCurrentValue(label);
        EXPECT_EQ(Roulette().currentValue, expected < 0 ? 42 : expected);
        // Works both ways: a refused text must log the error and an accepted one must not.
        EXPECT_EQ(log.ExpectError("Cannot read a multiplier from the tile text '" + text + "'"),
                  expected < 0);
        // Otherwise an error from one case would count for the next.
        log.Clear();
    }
}

TEST_F(RouletteTest, StoppingFreezesThePointerAndBouncesOnlyTheTileUnderIt) {
    Roulette().StartPointer();
    PointAt(150);
    Frames();
    PointAt(450);
    // Stopped with no frame in between: at 450 there is no tile, so the 2 read at 150 stays. The
    // bounce goes by the tile under the pointer, not by the last value, so none starts.
    Roulette().StopPointer();
    EXPECT_EQ(PointerSpeed(), 0);
    EXPECT_EQ(Roulette().currentValue, 2) << "stopped between tiles: the last tile passed over";
    for (int tile = 0; tile < 5; ++tile) EXPECT_FALSE(Bouncing(tile)) << tile;

    // At this point tiles 1 and 4 overlap. The second stop needs no restart to take a new reading.
    PointAt(250, 80);
    Roulette().StopPointer();
    EXPECT_EQ(Roulette().currentValue, 3);
    EXPECT_TRUE(Bouncing(1));
    EXPECT_FALSE(Bouncing(4)) << "the overlapping tile later in the list does not";

    // A restart also ends the bounce that the stop began.
    Roulette().StartPointer();
    EXPECT_EQ(PointerSpeed(), 1);
    for (int tile = 0; tile < 5; ++tile) EXPECT_FALSE(Bouncing(tile)) << tile;
}

TEST_F(RouletteTest, PanelShowsTheStandardRewardAndItsMultipliedAmount) {
    int coinsBefore = CacheManager::GetCoins();
    LevelCompleted& panelComponent = MakePanel();
    // Beyond the last tile, so the roulette has read nothing yet and its value is still 0.
    PointAt(900);
    Frames();
    EXPECT_EQ(Text("StandardCoins"), "50");
    EXPECT_EQ(Text("ButtonCaption"), "50 is enough");
    EXPECT_EQ(Text("Reward"), "0") << "before the pointer has met a tile";
    EXPECT_EQ(Text("Multiplier"), "X0");

    PointAt(250);
    Roulette().StopPointer();
    // Gives the panel frames to pick up the new value: 50 times 3 is 150.
    Frames(3);
    EXPECT_EQ(Text("Reward"), "150");
    EXPECT_EQ(Text("Multiplier"), "X3");
    EXPECT_EQ(panelComponent.currentMoreRewardCoins(), 150);

    int taken = 0;
    panelComponent.onCompleteWithCoins.AddListener([&taken] { ++taken; });
    panelComponent.GetStandardCoins();
    // The standard reward is not limited to one press: each call raises the event again.
    panelComponent.GetStandardCoins();
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(CacheManager::GetCoins(), coinsBefore) << "the panel credits nothing";
}

TEST_F(RouletteTest, AnEndedOfferIsConsumedByTheNextFrame) {
    LevelCompleted& panelComponent = MakePanel();
    PointAt(320);
    Frames();
    Roulette().StopPointer();
    // Locks the panel by hand, so that the check below can only pass if the end of the offer
    // unlocks it.
    panel.Get<Platform::InputGroup>()->SetInteractable(false);

    // The flag only marks the end of the offer; the panel acts on it and lowers it in its next
    // frame.
    panelComponent.moreCoinsClosed = true;
    Frames();
    EXPECT_FALSE(panelComponent.moreCoinsClosed);
    EXPECT_EQ(PointerSpeed(), 1) << "closed without the reward: the pointer runs again";
    EXPECT_TRUE(panel.Get<Platform::InputGroup>()->Interactable());

    Roulette().StopPointer();
    // Both flags at once mean an offer that ended with the reward. The pointer stands on x5, so
    // the panel reports 50 times 5, or 250.
    panelComponent.moreCoinsClosed = panelComponent.moreCoinsRewarded = true;
    Frames();
    EXPECT_FALSE(panelComponent.moreCoinsClosed);
    EXPECT_FALSE(panelComponent.moreCoinsRewarded);
    EXPECT_TRUE(log.HasInfo("Reward coins amount: 250, multiplier: 5"));
    EXPECT_EQ(PointerSpeed(), 0) << "a rewarded offer leaves the pointer where it stopped";
}

}  // namespace

TEST_F(RouletteTest, StoppingCollectsTheCreditedRewardTimesTheMultiplierOnce) {
    // The level paid 40 (the settings' reward), whatever figure the panel's standardCoins shows.
    auto settings = std::make_shared<GameSettings>();
    // Unlike the panel's 50 on purpose: a payout worked out from the 50 would end at 100 + 250 -
    // 50 = 300 instead of 260.
    settings->CoinsPerLevel = 40;
    Create("Registry").Add<ServiceRegistry>().SetGameSettings(settings);
    CacheManager::SaveCoins(100);  // the level's 40 already among them
    LevelCompleted& panelComponent = MakePanel();
    Roulette().StartPointer();
    PointAt(320);
    Frames();
    int ended = 0;
    panelComponent.onCompleteWithMoreCoins.AddListener([&ended] { ++ended; });
    // Stops the pointer by itself and pays only the difference, 160, because the level's single 40
    // is already in the store.
    panelComponent.GetMoreCoins();
    EXPECT_EQ(PointerSpeed(), 0);
    EXPECT_EQ(Text("Multiplier"), "X5");
    EXPECT_EQ(CacheManager::GetCoins(), 100 + 40 * 5 - 40) << "the level pays 5 times its 40, in all";
    // Moved to the x2 tile, so a second payout at either multiplier would change the total: 40
    // more at x2, 160 more at x5.
    PointAt(150);
    panelComponent.GetMoreCoins();
    panelComponent.GetMoreCoinsByAds();
    EXPECT_EQ(CacheManager::GetCoins(), 260) << "a second press collects nothing";
    EXPECT_EQ(ended, 1);
    Frames();
    // The logged amount comes from the 50 that the panel shows, not from the 40 that the store was
    // paid by.
    EXPECT_TRUE(log.HasInfo("Reward coins amount: 250, multiplier: 5"));
}
