/*
 * Plays the controller assets from the assets folder on small hand-built objects and checks what
 * can be observed: state names, transforms, collider hits and received events. A test creates the
 * objects, attaches the controller with Play, sets parameters by id and steps the world with
 * Frames. A parameter reads back as soon as it is set, but the state machine answers it only when
 * a frame runs, so the order of setting, stepping and checking matters. The expected numbers are
 * tied to the assets' clips and transitions, and editing those means updating them here.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/AnimationController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "tests/platform/animation/AnimationTest.h"

using namespace Platform;
using namespace AnimationTesting;

// The controller assets the game ships, played the way its components use them.
namespace {

class GameControllersTest : public AnimationTest {};

TEST_F(GameControllersTest, EveryShippedControllerLoads) {
    for (const char* name : {"gate.json", "soldier.json", "boss.json", "reward_pointer.json",
                             "reward_tile.json", "leaderboard.json"}) {
        // Shipped prints the loader's error itself; the trace adds which of the files it belongs
        // to.
        SCOPED_TRACE(name);
        EXPECT_TRUE(Shipped(name));
    }
}

// A gate of two 2 x 2 doors hinged at x = -2 and x = 2, each reaching to the middle when closed.
class GateControllerTest : public GameControllersTest {
protected:
    const int open = AnimationController::ParameterId("open");

    // Door centers are relative to the hinges: the left box covers x from -2 to 0 and the right
    // one from 0 to 2, so together they close the gap.
    void SetUp() override {
        Door(left, {1, 1, 0});
        Door(right, {-1, 1, 0});
        controller = &Play(gate, Shipped("gate.json"));
    }
    // The object's origin is the hinge and the box is offset from it, so rotating the object
    // swings the box about its edge instead of its middle.
    static void Door(SceneObject& door, glm::vec3 center) {
        auto& box = door.Add<BoxCollider>();
        box.SetSize({2, 2, 0.2f});
        box.SetCenter(center);
    }
    // The gate's reading of its controller: open, opening, close or closing.
    std::string GateState() const {
        // Direction comes from the bool and motion from the layer: true while moving is "Opening",
        // false while moving is "Closing".
        bool moving = controller->IsInTransition(0);
        if (controller->GetBool(open)) return moving ? "Opening" : "Open";
        return moving ? "Closing" : "Close";
    }
    // A miss gives false, and so does hitting the other door, since the struck collider's object
    // must be this very one.
    static bool Hits(glm::vec3 origin, glm::vec3 direction, const SceneObject& door) {
        auto hit = Physics::CastRay({origin, direction}, Physics::AllLayers);
        return hit && &hit->collider->Object() == &door;
    }

    // Must stay declared before the doors, which are created as its children by the initializers
    // below.
    SceneObject& gate = Create("Gate");
    SceneObject& left = Child(gate, "DoorLeft", {-2, 0, 0});
    SceneObject& right = Child(gate, "DoorRight", {2, 0, 0});
    AnimationController* controller = nullptr;
};

TEST_F(GateControllerTest, TheDoorsSwingOpenOnTheBoolWhileTheLayerIsInTransition) {
    Frames(1);
    EXPECT_EQ(controller->CurrentStateName(0), "Close");
    EXPECT_EQ(GateState(), "Close");
    EXPECT_TRUE(Hits({-1, 1, 5}, {0, 0, -1}, left));
    EXPECT_TRUE(Hits({1, 1, 5}, {0, 0, -1}, right));

    controller->SetBool(open, true);
    EXPECT_EQ(GateState(), "Open");  // until this frame's animation starts the swing
    int moving = 0;
    // Runs a frame before the first test, because GateState already says "Open" here and a plain
    // while loop would end at once. The cap of 100 ends the loop if the swing never finishes.
    do {
        Frames(1);
        if (GateState() == "Opening") ++moving;
    } while (GateState() != "Open" && moving < 100);
    EXPECT_EQ(moving, 23);  // the 24th frame ends the 0.4 s swing
    EXPECT_EQ(controller->CurrentStateName(0), "Open");
    // Both doors turned a quarter about y toward -z, and their colliders with them.
    EXPECT_TRUE(Near(TurnedX(left), {0, 0, -1}));
    // The right door's panel lies along its own -x, so its +x ending up at +z means the panel
    // points to -z, the same side as the left one.
    EXPECT_TRUE(Near(TurnedX(right), {0, 0, 1}));
    Frames(1);  // the next physics step takes the new pose
    EXPECT_FALSE(Physics::CastRay({{-1, 1, 5}, {0, 0, -1}}, Physics::AllLayers));
    // The open left panel now stands at x = -2 and covers z from 0 to -2, so a ray along x at z =
    // -1 meets its middle.
    EXPECT_TRUE(Hits({-6, 1, -1}, {1, 0, 0}, left));
    EXPECT_TRUE(Hits({6, 1, -1}, {-1, 0, 0}, right));
}

TEST_F(GateControllerTest, ATapBackWhileMovingClosesFromWhereTheDoorsAre) {
    controller->SetBool(open, true);
    Frames(6);
    EXPECT_EQ(GateState(), "Opening");
    controller->SetBool(open, false);
    Frames(1);
    EXPECT_EQ(GateState(), "Closing");
    // The swing eases in and out: 6 of its 24 frames reached 2 x (1/4)^2 of 90 degrees, and the first
    // frame back eases out of there by 2 x (1/24)^2.
    float reached = glm::degrees(std::acos(TurnedX(left).x));
    // 90 x 2 x 1/16 = 11.25 degrees.
    float swung = 90.0f * 2 * (1 / 4.0f) * (1 / 4.0f);
    // The first frame back takes off about 0.35 percent, leaving 11.21 degrees. Closing from the
    // fully open pose instead would give a value near 90.
    EXPECT_NEAR(reached, swung * (1 - 2 * (1 / 24.0f) * (1 / 24.0f)), 0.1f);
    EXPECT_TRUE(FramesUntil([&] { return GateState() == "Close"; }, 30));
    EXPECT_TRUE(Near(TurnedX(left), {1, 0, 0}));
}

TEST_F(GateControllerTest, AtTimeScaleZeroTheGateStartsMovingButDoesNotMove) {
    Clock::SetTimeScale(0);
    controller->SetBool(open, true);
    // Longer than the 24 frames a whole swing takes, so any progress at time scale zero would
    // show.
    Frames(30);
    EXPECT_EQ(GateState(), "Opening");
    EXPECT_TRUE(Near(TurnedX(left), {1, 0, 0}));
    Clock::SetTimeScale(1);
    // None of the swing was spent while time stood still, so its full 0.4 s, 24 frames, is still
    // to run.
    Frames(24);
    EXPECT_EQ(GateState(), "Open");
}

// One run of the test below: the controller file, the value for its attack speed parameter, and
// when the impact is due at that speed.
struct Attacker {
    const char* file;
    float attackSpeed;
    float impactSeconds;  // after the trigger
};

class AttackerControllerTest : public GameControllersTest, public testing::WithParamInterface<Attacker> {};

TEST_P(AttackerControllerTest, RunsOnTheRunSpeedAndLandsOneImpactPerAttackTrigger) {
    const int run = AnimationController::ParameterId("run");
    const int attack = AnimationController::ParameterId("melee_attack");
    const int attackSpeed = AnimationController::ParameterId("melee_attack_speed");
    SceneObject& unit = Create("Unit");
    SceneObject& model = Child(unit, "Model");
    // The soldier's limbs swing below its model (the boss's controller leaves them alone).
    SceneObject& leg = Child(model, "LegLeft");
    for (const char* limb : {"LegRight", "ArmLeft", "ArmRight"}) Child(model, limb);
    // The probe sits on the same object as the controller, as the events are called there, and it
    // records the string parameter of each one.
    auto& receiver = unit.Add<EventProbe>("AnimationEventReceived");
    auto& controller = Play(unit, Shipped(GetParam().file));

    controller.SetFloat(run, 3.5f);  // the walking speed, as the movement writes it
    Frames(20);
    EXPECT_EQ(controller.CurrentStateName(0), "Run");
    float highest = 0;
    float widestStride = 0;
    // Keeps the largest values over 60 frames, because the pose at any single frame may be near
    // the middle of the motion.
    for (int i = 0; i < 60; ++i, Frames(1)) {
        highest = std::max(highest, model.Transform().LocalPosition().y);
        glm::vec3 down = leg.Transform().LocalRotation() * glm::vec3(0, -1, 0);
        // The angle between the leg and straight down: an unturned leg gives acos(1) = 0. The
        // clamp keeps a rounding error just above 1 from turning the result into NaN.
        widestStride = std::max(widestStride, glm::degrees(std::acos(glm::clamp(-down.y, -1.0f, 1.0f))));
    }
    EXPECT_GT(highest, 0.05f);  // the body bobs
    if (GetParam().file == std::string("soldier.json")) {
        EXPECT_GT(widestStride, 20) << "the legs stride";
    }

    // Set before the trigger so that the attack runs at this speed from its start.
    controller.SetFloat(attackSpeed, GetParam().attackSpeed);
    controller.SetTrigger(attack);
    int frames = 0;
    while (receiver.received.empty() && frames < 200) {
        Frames(1);
        ++frames;
    }
    // Allows one and a half steps either way, since events are seen only at whole frames: 0.4 s is
    // 24 frames, and 23 to 25 pass.
    EXPECT_NEAR(frames * FixedStep, GetParam().impactSeconds, 1.5f * FixedStep);
    EXPECT_EQ(receiver.received, std::vector<std::string>{"AttackImpactEvent"});
    EXPECT_EQ(controller.CurrentStateName(0), "Attack");

    EXPECT_TRUE(FramesUntil(
        [&] { return controller.CurrentStateName(0) == "Run" && !controller.IsInTransition(0); }, 200));
    // Leaves time for a second impact, which a trigger that stayed set would cause.
    Frames(120);
    EXPECT_EQ(receiver.received.size(), 1u);  // the trigger was used up by the one attack
    controller.SetFloat(run, 0);
    Frames(20);
    EXPECT_EQ(controller.CurrentStateName(0), "Idle");
}

// The two soldier rows differ only in speed: doubling it must halve the impact time from 0.4 s to
// 0.2 s.
INSTANTIATE_TEST_SUITE_P(Shipped, AttackerControllerTest,
                         testing::Values(Attacker{"soldier.json", 1, 0.4f}, Attacker{"soldier.json", 2, 0.2f},
                                         Attacker{"boss.json", 1, 0.6f}));

TEST_F(GameControllersTest, TheRoulettePointerSweepsBackAndForthUntilFrozen) {
    SceneObject& pointer = Create("Pointer");
    auto& controller = Play(pointer, Shipped("reward_pointer.json"));
    Frames(30);
    EXPECT_NEAR(pointer.Transform().LocalPosition().x, 0, 1);
    Frames(30);
    EXPECT_NEAR(pointer.Transform().LocalPosition().x, 440, 1);
    // The positions fit a steady 880 units per second: 45 frames are 0.75 s, or 660 units back
    // from 440, which is -220.
    Frames(45);
    EXPECT_NEAR(pointer.Transform().LocalPosition().x, -220, 1);
    controller.SetSpeed(0);
    Frames(30);
    EXPECT_NEAR(pointer.Transform().LocalPosition().x, -220, 1);
}

TEST_F(GameControllersTest, ATileBouncesWhileItsBoolHolds) {
    const int bounce = AnimationController::ParameterId("bounce");
    SceneObject& tile = Create("Tile");
    auto& controller = Play(tile, Shipped("reward_tile.json"));
    controller.SetBool(bounce, true);
    float largest = 0;
    // Tracks the peak, since the scale goes up and down and the last frame alone could miss it.
    for (int i = 0; i < 60; ++i, Frames(1)) largest = std::max(largest, tile.Transform().LocalScale().x);
    EXPECT_EQ(controller.CurrentStateName(0), "Bounce");
    EXPECT_GT(largest, 1.15f);
    controller.SetBool(bounce, false);
    // Ten frames must be enough to leave the bounce and bring the scale back to exactly its
    // resting size.
    Frames(10);
    EXPECT_EQ(controller.CurrentStateName(0), "Rest");
    EXPECT_TRUE(Near(tile.Transform().LocalScale(), glm::vec3(1)));
}

TEST_F(GameControllersTest, TheLeaderboardRowPlaysItsScrollOncePerTrigger) {
    const int scroll = AnimationController::ParameterId("scroll");
    SceneObject& row = Create("PlayerItem");
    auto& controller = Play(row, Shipped("leaderboard.json"));
    controller.SetTrigger(scroll);
    Frames(1);
    EXPECT_EQ(controller.CurrentStateName(0), "Scroll");
    // The test changes no parameter after the trigger, so the return to "Rest" has to come from
    // the controller itself.
    EXPECT_TRUE(FramesUntil([&] { return controller.CurrentStateName(0) == "Rest"; }, 60));
    Frames(60);
    EXPECT_EQ(controller.CurrentStateName(0), "Rest");
    EXPECT_TRUE(Near(row.Transform().LocalScale(), glm::vec3(1)));
}

}  // namespace
