/*
 * The tests check that the tutorial overlay shows its hint while a tutorial state is active, hides
 * it when the gate is switched, and keeps it moving while the game's time stands still. The
 * fixture adds an overlay with one animated child to the gate world, and each test sets the
 * level's hints, loads to the menu and triggers a hint by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/gate/TutorialManager.h"
#include "game/presentation/TutorialUI.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Clock.h"
#include "tests/game/gate/GateWorld.h"

using Platform::AnimationController;
using Platform::Clock;

namespace {

// The overlay in the main scene: a hint object (active in the data) that its animator bobs up and down.
class TutorialUITest : public Testing::GateWorld {
protected:
    void AddToMainScene(Testing::SceneBuilder& scene) override {
        GateWorld::AddToMainScene(scene);
        auto& overlay = scene.Object("TutorialOverlay");
        auto& hint = scene.Object("Hint", &overlay);
        auto& animator = hint.Add<AnimationController>();
        animator.SetController(BobController());
        auto& component = overlay.Add<TutorialUI>();
        // Both fields below refer to this one id, since the hint and its animator are the same
        // object. The map is cleared once they are set, so that it holds no share in the object.
        data.objects["hint"] = hint.shared_from_this();
        data.Set(component, "_tutorialUI", {{"ref", "hint"}});
        data.Set(component, "_tutorialAnimator", {{"ref", "hint"}});
        data.objects.clear();
    }

    // A one-second clip that lifts y from 0 to 40 and back. Its empty path means the animated
    // object itself, which is why the test can read the hint's own position.
    std::shared_ptr<const Platform::AnimatorControllerAsset> BobController() {
        nlohmann::json asset = nlohmann::json::parse(R"({
            "clips": [{"name": "Bob", "length": 1, "curves": [{"path": "", "property": "position",
                       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 40, 0]}, {"time": 1, "value": [0, 0, 0]}]}]}],
            "layers": [{"name": "Base", "states": [{"name": "Bob", "clip": "Bob"}]}]})");
        return std::static_pointer_cast<const Platform::AnimatorControllerAsset>(
            Platform::AnimatorControllerAsset::Make(asset, data));
    }
    // Looks the overlay up anew on each call and takes its first child, so it can be used only
    // while the overlay exists.
    Platform::SceneObject& Hint() {
        return Platform::Scenes::FindFirst<TutorialUI>()->Transform().Children()[0]->Object();
    }
    TutorialManager& Hints() { return *Registry().TutorialManager(); }
    // Loads a level with these hints; the match stays in the menu, where nothing spawns.
    void LoadWithHints(std::vector<TutorialState> hints) {
        // The list has to be in place before the load, which starts the level with it.
        levels[0]->TutorialList = std::move(hints);
        LoadToMenu();
    }
};

TEST_F(TutorialUITest, TheOverlayFollowsTheHintState) {
    LoadWithHints({TutorialState::OPEN, TutorialState::CLOSE});
    EXPECT_FALSE(Hint().ActiveSelf()) << "no hint at start: hidden";

    Hints().TriggerTutorial(TutorialState::OPEN);
    EXPECT_TRUE(Hint().ActiveSelf());
    // The first switch opens the gate and answers OPEN; the second, further down, shuts it and
    // answers CLOSE.
    TheGate().SwitchState();
    EXPECT_FALSE(Hint().ActiveSelf()) << "the tap that opens the gate ends the hint";

    Hints().TriggerTutorial(TutorialState::CLOSE);
    EXPECT_TRUE(Hint().ActiveSelf());
    TheGate().SwitchState();
    EXPECT_FALSE(Hint().ActiveSelf());
}

TEST_F(TutorialUITest, TheOverlayMovesWhileTheHintHoldsTheGameStill) {
    LoadWithHints({TutorialState::OPEN});
    Hints().TriggerTutorial(TutorialState::OPEN);
    ASSERT_EQ(Clock::TimeScale(), 0);
    EXPECT_TRUE(Hint().Get<AnimationController>()->UpdateUnscaled());
    // A set keeps each height once and in order: a hint frozen with the game would leave a single
    // entry, and the last entry is the highest point reached.
    std::set<float> heights;
    for (int frame = 0; frame < 20; ++frame) {
        Frames();
        heights.insert(Hint().Transform().LocalPosition().y);
    }
    EXPECT_GT(heights.size(), 10u);
    EXPECT_GT(*heights.rbegin(), 10);
}

TEST_F(TutorialUITest, AnOverlayGoneStopsListening) {
    LoadWithHints({TutorialState::OPEN});
    auto overlay = Platform::Scenes::FindFirst<TutorialUI>();
    Platform::Scenes::Destroy(overlay->Object());
    // The frame lets the overlay go before the hint is triggered. The state still has to become
    // OPEN with nobody there to show it, and the handle kept from before then reads as empty.
    Frames();
    Hints().TriggerTutorial(TutorialState::OPEN);
    EXPECT_EQ(Hints().TutorialState(), TutorialState::OPEN);
    EXPECT_FALSE(overlay);
}

}  // namespace
