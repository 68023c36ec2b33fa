/*
 * Checks the gate's state, its change event and how taps reach it, in a level built by the
 * GateWorld fixture. Tests load to the menu or start a game, then change the gate by direct calls,
 * by taps or through the game manager. IsOpenSide asks only which side the gate is on or heading
 * for, while GateState also tells a moving gate from a settled one, so Settle is called before a
 * resting state is expected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/gate/Gate.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/gate/GateWorld.h"

namespace {

class GateTest : public Testing::GateWorld {
protected:
    // A sign on the gate outside the gate layer, with nothing behind it, and a blocker on the gate layer
    // in front of the left door that belongs to no gate.
    void AddToLevelScene(Testing::SceneBuilder& scene) override {
        // The flag is read while the level scene is being built, so a test has to set it before it
        // starts the game.
        if (!withObstacles) return;
        auto& sign = scene.Object("Sign", scene.Built().front());
        sign.Transform().SetLocalPosition({0, 7, 0});
        sign.Add<Platform::BoxCollider>().SetSize({4, 1, 1});
        auto& blocker = scene.Object("Blocker");
        blocker.SetLayer(Testing::GateLayer);
        blocker.Transform().SetPosition({-2.5f, 2, -3});
        blocker.Add<Platform::BoxCollider>().SetSize({2, 2, 1});
    }

    bool withObstacles = false;
    int changes = 0;
    std::vector<GateState> seenByListeners;
    // Listens to the gate of the level loaded now; after another load it has to be called again.
    void Watch() {
        TheGate().OnGateStateChanged().AddListener([this] {
            ++changes;
            seenByListeners.push_back(TheGate().GateState());
        });
    }
};

TEST_F(GateTest, StateIsReadBackFromTheParameterAndTheTransition) {
    LoadToMenu();
    EXPECT_EQ(TheGate().GateState(), GateState::Close);
    TheGate().SetState(true);
    // The animation takes up the new side when a frame runs; only then is the gate seen as moving.
    Frames();
    EXPECT_EQ(TheGate().GateState(), GateState::Opening);
    Settle();
    EXPECT_EQ(TheGate().GateState(), GateState::Open);
    TheGate().SetState(false);
    Frames();
    EXPECT_EQ(TheGate().GateState(), GateState::Closing);
    Settle();
    EXPECT_EQ(TheGate().GateState(), GateState::Close);
}

TEST_F(GateTest, ListenersAlreadySeeTheNewSideAndEverySetRaises) {
    LoadToMenu();
    Watch();
    TheGate().SetState(true);
    TheGate().SetState(false);
    TheGate().SetState(false);
    // The third call sets the side the gate already has and still raises the event, which makes
    // three entries.
    ASSERT_EQ(seenByListeners.size(), 3u);
    EXPECT_EQ(seenByListeners[0], GateState::Open) << "open before the animation has moved";
    EXPECT_EQ(seenByListeners[1], GateState::Close);
    EXPECT_EQ(seenByListeners[2], GateState::Close);
}

TEST_F(GateTest, SwitchReversesAMovingGate) {
    LoadToMenu();
    TheGate().SwitchState();
    Frames();
    ASSERT_EQ(TheGate().GateState(), GateState::Opening);
    TheGate().SwitchState();
    Frames();
    EXPECT_EQ(TheGate().GateState(), GateState::Closing);
    Settle();
    EXPECT_EQ(TheGate().GateState(), GateState::Close);
}

TEST_F(GateTest, FinalFightOpensTheGateWhateverItsSide) {
    for (bool startOpen : {false, true}) {
        SCOPED_TRACE(startOpen ? "open gate" : "closed gate");
        StartGame();
        if (startOpen) OpenGate();
        // The listener is added after OpenGate, so opening the gate beforehand is not counted.
        // Exactly one change is then expected for either side, even when the gate is already open.
        Watch();
        changes = 0;
        Manager().FinalFight();
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(IsOpenSide());
        Settle();
        EXPECT_EQ(TheGate().GateState(), GateState::Open);
    }
}

TEST_F(GateTest, TapsReachTheGateOnlyDuringPlay) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> enter;
    };
    const Case outOfPlay[] = {
        {"Menu", [](GameManager&) {}},
        {"LevelCompleted", [](GameManager& manager) { manager.LevelCompleted(); }},
        {"LevelFailed", [](GameManager& manager) { manager.LevelFailed(); }},
    };
    for (const auto& c : outOfPlay) {
        SCOPED_TRACE(c.name);
        LoadToMenu();
        c.enter(Manager());
        Tap(RightDoor);
        EXPECT_EQ(TheGate().GateState(), GateState::Close);
    }

    StartGame();
    NewAlly();  // so that the boss, once in, does not end the fight at once
    Manager().FinalFight();
    Settle();
    ASSERT_EQ(Manager().GameState(), GameState::FinalFight);
    Tap(RightDoor);
    EXPECT_EQ(TheGate().GateState(), GateState::Open) << "the final fight keeps the gate open";

    // A new game gives a closed gate, so the open side seen next can only come from this tap.
    StartGame();
    Tap(RightDoor);
    EXPECT_TRUE(IsOpenSide()) << "a tap on a door, a child of the gate, switches it";
}

TEST_F(GateTest, OnlyTheFirstGateLayerColliderAlongTheRayTakesTheTap) {
    withObstacles = true;
    StartGame();
    // The first tap meets the sign, which is outside the gate layer; the second meets the blocker
    // before the left door; the third passes above everything. The last tap, on the clear right
    // door, shows that taps do work in this scene.
    Tap({0, 7, 0});
    Tap({-2.5f, 2, 0});
    Tap({0, 30, 0});
    EXPECT_EQ(TheGate().GateState(), GateState::Close);
    Tap(RightDoor);
    EXPECT_TRUE(IsOpenSide());
}

TEST_F(GateTest, OnlyThePressFrameCountsAndQuickTapsCancelOut) {
    StartGame();
    // Ten is even, so if every held frame switched the gate it would end on the closed side and
    // the check would catch it.
    Tap(RightDoor, 10);
    EXPECT_TRUE(IsOpenSide()) << "holding the press switches once";
    Settle();
    Tap(RightDoor);
    ASSERT_EQ(TheGate().GateState(), GateState::Closing);
    // This second tap comes while the gate is still closing and turns it back, so the pair leaves
    // it open.
    Tap(RightDoor);
    EXPECT_TRUE(IsOpenSide());
    Settle();
    EXPECT_EQ(TheGate().GateState(), GateState::Open);
}

}  // namespace
