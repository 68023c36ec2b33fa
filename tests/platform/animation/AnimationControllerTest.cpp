#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/core/Clock.h"
#include "tests/platform/animation/AnimationTest.h"

using namespace Platform;
using namespace AnimationTesting;

namespace {

const int Open = AnimationController::ParameterId("open");
const int Kick = AnimationController::ParameterId("kick");

// An arm that swings 90 degrees about y between two states on the bool "open", in 0.5 s, along `curve`.
std::string Door(bool interruptible, const std::string& curve = "Linear") {
    std::string reversible = interruptible ? "true" : "false";
    return R"({"parameters": [{"name": "open", "type": "Bool"}],
      "clips": [{"name": "Shut", "length": 1, "curves": [{"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
                {"name": "Swung", "length": 1, "curves": [{"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 90, 0]}]}]}],
      "layers": [{"states": [
        {"name": "Shut", "clip": "Shut", "transitions": [
          {"to": "Swung", "conditions": [{"parameter": "open"}], "duration": 0.5, "curve": ")" +
           curve + R"(", "interruptible": )" + reversible + R"(}]},
        {"name": "Swung", "clip": "Swung", "transitions": [
          {"to": "Shut", "conditions": [{"parameter": "open", "mode": "IfNot"}], "duration": 0.5, "interruptible": )" +
           reversible + R"(}]}]}]})";
}

class AnimationControllerTest : public AnimationTest {
protected:
    // gate has to be declared before arm, since members are built in order and Child parents the
    // arm to it.
    SceneObject& gate = Create("Gate");
    SceneObject& arm = Child(gate, "Arm");
};

// The blend of 0.5 s takes 30 frames, and the frame that takes the transition already advances it.
// After 15 frames 15/30 of 90 degrees gives 45.
TEST_F(AnimationControllerTest, ABoolDrivesATransitionThatBlendsThePoseForItsDuration) {
    auto& controller = Play(gate, Parse(Door(false)));
    Frames(1);
    EXPECT_EQ(controller.CurrentStateName(0), "Shut");
    EXPECT_FALSE(controller.IsInTransition(0));
    EXPECT_EQ(controller.NextStateName(0), "");

    controller.SetBool(Open, true);
    EXPECT_TRUE(controller.GetBool(Open));
    Frames(15);  // a quarter second: halfway
    EXPECT_TRUE(controller.IsInTransition(0));
    // Until the blend ends the source stays the current state and the target is only the next one.
    EXPECT_EQ(controller.CurrentStateName(0), "Shut");
    EXPECT_EQ(controller.NextStateName(0), "Swung");
    EXPECT_TRUE(Near(TurnedX(arm), XTurnedAboutY(45))) << TurnedX(arm).x;

    Frames(14);  // 29 frames: still moving
    EXPECT_TRUE(controller.IsInTransition(0));
    Frames(1);  // 30 frames, 0.5 s: arrived
    EXPECT_FALSE(controller.IsInTransition(0));
    EXPECT_EQ(controller.CurrentStateName(0), "Swung");
    EXPECT_TRUE(Near(TurnedX(arm), XTurnedAboutY(90)));
    Frames(60);
    EXPECT_EQ(controller.CurrentStateName(0), "Swung");  // a bool, unlike a trigger, keeps holding
}

// An eased swing starts and ends slowly and passes the middle on time.
TEST_F(AnimationControllerTest, AnEasedTransitionLagsEarlyAndMeetsTheMiddleOnTime) {
    auto& controller = Play(gate, Parse(Door(false, "EaseInOut")));
    Frames(1);
    controller.SetBool(Open, true);
    // At 6 of 30 frames t is 0.2, and the eased share 2 * 0.2 * 0.2 = 0.08 gives 7.2 degrees
    // instead of the linear 18. At t = 0.5 the same formula gives 0.5, level with the linear
    // curve.
    Frames(6);  // a tenth of a second: a fifth of the way in time, 8% of it in the swing
    EXPECT_TRUE(Near(TurnedX(arm), XTurnedAboutY(90 * 0.08f))) << TurnedX(arm).x;
    Frames(9);  // halfway
    EXPECT_TRUE(Near(TurnedX(arm), XTurnedAboutY(45))) << TurnedX(arm).x;
    Frames(15);
    EXPECT_TRUE(Near(TurnedX(arm), XTurnedAboutY(90)));
}

TEST_F(AnimationControllerTest, ReversingMidwayFollowsTheTransitionsInterruptibility) {
    struct Case {
        bool interruptible;
        float angleAfterReversal;  // one frame after the reversal at 45 degrees
        const char* stateAfterReversal;
    };
    // Interruptible: back from where it was. Otherwise: on to the end first.
    for (const Case& test : {Case{true, 43.5f, "Swung"}, Case{false, 48, "Shut"}}) {
        SCOPED_TRACE(test.interruptible);
        SceneObject& door = Create("Door");
        SceneObject& doorArm = Child(door, "Arm");
        auto& controller = Play(door, Parse(Door(test.interruptible)));
        controller.SetBool(Open, true);
        Frames(15);
        controller.SetBool(Open, false);
        Frames(1);
        EXPECT_TRUE(controller.IsInTransition(0));
        EXPECT_EQ(controller.CurrentStateName(0), test.stateAfterReversal);
        EXPECT_TRUE(Near(TurnedX(doorArm), XTurnedAboutY(test.angleAfterReversal))) << TurnedX(doorArm).x;
        EXPECT_TRUE(FramesUntil(
            [&] { return !controller.IsInTransition(0) && controller.CurrentStateName(0) == "Shut"; }, 70));
        EXPECT_TRUE(Near(TurnedX(doorArm), XTurnedAboutY(0)));
        World::Current().Destroy(door);
    }
}

// A kick state that plays once, entered from any state by the trigger "kick" and left when it ends.
const std::string Kicker = R"({"parameters": [{"name": "kick", "type": "Trigger"}],
  "clips": [{"name": "Kick", "length": 0.5, "curves": [{"path": "Arm", "property": "position",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]}]}],
  "layers": [{"states": [{"name": "Idle"},
                         {"name": "Kick", "clip": "Kick", "loop": false,
                          "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]}],
              "anyStateTransitions": [{"to": "Kick", "conditions": [{"parameter": "kick"}], "duration": 0}]}]})";

// Kick lasts 0.5 s, or 30 frames, and both transitions have duration 0, so the state name switches
// within one frame.
TEST_F(AnimationControllerTest, ATriggerIsConsumedByTheTransitionItFires) {
    auto& controller = Play(gate, Parse(Kicker));
    int kicks = 0;
    std::string last = controller.CurrentStateName(0);
    // Steps one frame at a time and counts entries into Kick, not frames spent in it. Two kicks in
    // a row are told apart only if another state is current at the end of some frame between them.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (controller.CurrentStateName(0) == "Kick" && last != "Kick") ++kicks;
            last = controller.CurrentStateName(0);
        }
    };

    controller.SetTrigger(Kick);
    run(1);
    EXPECT_EQ(kicks, 1);
    run(60);
    EXPECT_EQ(kicks, 1);  // used up: not taken again
    EXPECT_EQ(controller.CurrentStateName(0), "Idle");

    // Set while no transition can take it (any-state transitions never lead to the current state): it
    // waits, and is taken once the kick has ended.
    controller.SetTrigger(Kick);
    run(10);
    controller.SetTrigger(Kick);
    run(60);
    EXPECT_EQ(kicks, 3);

    controller.SetTrigger(Kick);
    // Reset before a frame has run, so no transition gets to see the trigger.
    controller.ResetTrigger(Kick);
    run(60);
    EXPECT_EQ(kicks, 3);
}

TEST_F(AnimationControllerTest, ExitTimeWaitsForTheNormalizedTimeAndASpeedParameterScalesIt) {
    auto asset = Parse(R"({"parameters": [{"name": "rate", "type": "Float", "default": 1}],
      "clips": [{"name": "Wave", "length": 1, "curves": [{"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]}],
      "layers": [{"states": [{"name": "Wave", "clip": "Wave", "speed": 0.5, "speedParameter": "rate",
                              "transitions": [{"to": "Rest", "hasExitTime": true, "exitTime": 1.5, "duration": 0}]},
                             {"name": "Rest"}]}]})");
    auto& controller = Play(gate, asset);
    controller.SetFloat(AnimationController::ParameterId("rate"), 4);  // 0.5 x 4: two passes a second
    Frames(30);
    EXPECT_NEAR(controller.CurrentStateNormalizedTime(0), 1.0f,
                1e-3f);  // counts past 1 in a looping state too
    Frames(15);
    EXPECT_EQ(controller.CurrentStateName(0), "Wave");
    Frames(2);  // 0.75 s and a frame: 1.5 passes reached
    EXPECT_EQ(controller.CurrentStateName(0), "Rest");
}

TEST_F(AnimationControllerTest, ConditionsCompareTheirParameterWithTheThreshold) {
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        const char* value;  // the parameter's default
        bool taken;
    };
    const Case cases[] = {
        {"Float", "Greater", 0.1f, "0.5", true}, {"Float", "Greater", 0.5f, "0.5", false},
        {"Float", "Less", 0.1f, "0", true},      {"Float", "Less", 0.0f, "0", false},
        {"Int", "Equals", 2, "2", true},         {"Int", "Equals", 2, "3", false},
        {"Int", "NotEqual", 2, "3", true},       {"Int", "Greater", 2, "3", true},
        {"Bool", "IfNot", 0, "false", true},     {"Bool", "If", 0, "false", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.type) + " " + test.mode + " " + test.value);
        auto asset = Parse(
            std::string(R"({"parameters": [{"name": "p", "type": ")") + test.type + R"(", "default": )" +
            test.value +
            R"(}], "layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "duration": 0, "conditions": [
                           {"parameter": "p", "mode": ")" +
            test.mode + R"(", "threshold": )" + std::to_string(test.threshold) +
            R"(}]}]}, {"name": "B"}]}]})");
        ASSERT_TRUE(asset) << error;
        auto& controller = Play(Create(), asset);
        Frames(1);
        EXPECT_EQ(controller.CurrentStateName(0), test.taken ? "B" : "A");
    }
}

// A looping one-second clip with an event at 0.4 s.
const std::string Ticker =
    R"({"clips": [{"name": "Spin", "length": 1, "events": [{"time": 0.4, "function": "Hit", "stringParameter": "tock"}]}],
                               "layers": [{"states": [{"name": "Spin", "clip": "Spin"}]}]})";

TEST_F(AnimationControllerTest, AnEventCallsItsOperationOncePerPassOnScaledOrUnscaledTime) {
    struct Case {
        bool unscaled;
        float timeScale;
        float speed;
        int expected;  // calls in 2.5 s of frames
    };
    const Case cases[] = {
        {false, 1, 1, 3},  // at 0.4, 1.4 and 2.4 s
        {false, 0, 1, 0},  // paused: a scaled controller stands still
        {true, 0, 1, 3},   // an unscaled one plays on
        {true, 1, 2, 5},   // twice as fast: 0.2, 0.7, 1.2, 1.7, 2.2 s
        {false, 0.5f, 1, 1}, {true, 1, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.unscaled << " " << test.timeScale << " " << test.speed);
        SceneObject& object = Create();
        auto& probe = object.Add<EventProbe>();
        auto& controller = Play(object, Parse(Ticker));
        controller.SetUpdateUnscaled(test.unscaled);
        controller.SetSpeed(test.speed);
        Clock::SetTimeScale(test.timeScale);
        Frames(150);
        EXPECT_EQ(probe.received.size(), static_cast<std::size_t>(test.expected));
        if (!probe.received.empty()) {
            EXPECT_EQ(probe.received[0], "tock");
        }
        Clock::SetTimeScale(1);
        Platform::World::Current().Destroy(object);
        Frames(1);
    }
}

// The system walks its controllers in one pass that also drops the destroyed ones: the others keep
// playing once each per frame, and a controller made by an event during the walk plays from the next
// frame on.
TEST_F(AnimationControllerTest, DestroyedControllersLeaveTheWalkAndOnesMadeDuringItJoinIt) {
    auto ticker = Parse(Ticker);
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 6; ++i) {
        SceneObject& object = Create("Ticking " + std::to_string(i));
        object.Add<EventProbe>();
        Play(object, ticker);
        objects.push_back(&object);
    }
    EventProbe* spawned = nullptr;
    objects[0]->Add<OnHit>().action = [&] {
        if (spawned) return;
        SceneObject& object = Create("Spawned");
        spawned = &object.Add<EventProbe>();
        Play(object, ticker);
    };
    World::Current().Destroy(*objects[1]);
    World::Current().Destroy(*objects[4]);
    const int kept[] = {0, 2, 3, 5};

    Frames(30);  // 0.5 s: each kept one's first event, and the spawn at 0.4 s
    for (int i : kept) EXPECT_EQ(objects[i]->Get<EventProbe>()->received.size(), 1u) << i;
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->received.empty());
    Frames(60);  // 1.5 s: the kept ones' second pass, the spawned one's first 0.4 s
    for (int i : kept) EXPECT_EQ(objects[i]->Get<EventProbe>()->received.size(), 2u) << i;
    EXPECT_EQ(spawned->received.size(), 1u);
}

TEST_F(AnimationControllerTest, AnEventReachesEveryComponentThatHasTheOperationAndIsReportedWithoutOne) {
    auto& first = gate.Add<EventProbe>();
    auto& second = gate.Add<EventProbe>();
    arm.Add<EventProbe>();  // another object's: not called
    Play(gate, Parse(Ticker));
    Frames(30);
    EXPECT_EQ(first.received.size(), 1u);
    EXPECT_EQ(second.received.size(), 1u);
    EXPECT_TRUE(arm.Get<EventProbe>()->received.empty());

    Play(arm, Parse(Ticker));
    auto& other = Create("Lonely");
    Play(other, Parse(Ticker));
    Frames(30);
    EXPECT_TRUE(log.ExpectError(
        "AnimationController on 'Lonely': no component has the operation 'Hit' of an animation event"));
}

TEST_F(AnimationControllerTest, AnUpperLayerOverridesByItsWeightWhatItAnimates) {
    auto asset = Parse(R"({"clips": [
        {"name": "Low", "length": 1, "curves": [{"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
                                                  {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [3, 3, 3]}]}]},
        {"name": "High", "length": 1, "curves": [{"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [2, 0, 0]}]}]}],
      "layers": [{"states": [{"name": "A", "clip": "Low"}]}, {"weight": 0.5, "states": [{"name": "B", "clip": "High"}]}]})");
    auto& controller = Play(gate, asset);
    Frames(1);
    EXPECT_EQ(controller.LayerCount(), 2);
    EXPECT_EQ(controller.CurrentStateName(1), "B");
    // The upper layer moves the position half the way from 0 to 2, which gives 1. High has no
    // scale curve, so the lower layer's scale of 3 comes through in full.
    EXPECT_TRUE(Near(arm.Transform().LocalPosition(), glm::vec3(1, 0, 0)));
    EXPECT_TRUE(Near(arm.Transform().LocalScale(), glm::vec3(3)));
}

TEST_F(AnimationControllerTest, APropertyNoStateDrivesIsHeldAtItsRestPoseAndActiveFlagsStepAtTheirKeys) {
    SceneObject& light = Child(arm, "Light");
    arm.Transform().SetLocalPosition({5, 0, 0});
    auto asset = Parse(R"({"parameters": [{"name": "go", "type": "Trigger"}],
      "clips": [{"name": "Flash", "length": 1, "curves": [
        {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 4, 0]}]},
        {"path": "Arm/Light", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}]}],
      "layers": [{"states": [{"name": "Rest", "transitions": [{"to": "Flash", "duration": 0, "conditions": [{"parameter": "go"}]}]},
                             {"name": "Flash", "clip": "Flash", "loop": false}]}]})");
    auto& controller = Play(gate, asset);
    Frames(1);
    arm.Transform().SetLocalPosition({7, 0, 0});  // moved by code while no state drives it: put back
    Frames(1);
    EXPECT_TRUE(Near(arm.Transform().LocalPosition(), glm::vec3(5, 0, 0)));

    controller.SetTrigger(AnimationController::ParameterId("go"));
    Frames(27);  // 0.45 s into the clip
    EXPECT_TRUE(light.ActiveSelf());
    EXPECT_TRUE(Near(arm.Transform().LocalPosition(), glm::vec3(0, 1.8f, 0), 0.05f));
    Frames(4);
    EXPECT_FALSE(light.ActiveSelf());
    Frames(60);
    EXPECT_TRUE(Near(arm.Transform().LocalPosition(),
                     glm::vec3(0, 4, 0)));  // held at the end of a clip that does not loop
}

// A state's clip leaves what it does not animate at its rest pose, and where two of its curves drive the
// same property the later one wins.
TEST_F(AnimationControllerTest, AClipHoldsWhatItDoesNotAnimateAtRestAndItsLaterCurveWins) {
    arm.Transform().SetLocalPosition({5, 0, 0});
    auto asset = Parse(R"({"parameters": [{"name": "go", "type": "Trigger"}],
      "clips": [{"name": "Lift", "length": 1, "curves": [
                  {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 4, 0]}]}]},
                {"name": "Turn", "length": 1, "curves": [
                  {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 90, 0]}]},
                  {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
                  {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]}],
      "layers": [{"states": [{"name": "Lift", "clip": "Lift", "transitions": [{"to": "Turn", "duration": 0, "conditions": [{"parameter": "go"}]}]},
                             {"name": "Turn", "clip": "Turn"}]}]})");
    auto& controller = Play(gate, asset);
    Frames(1);
    EXPECT_TRUE(Near(arm.Transform().LocalPosition(), glm::vec3(0, 4, 0)));
    EXPECT_TRUE(Near(TurnedX(arm), glm::vec3(1, 0, 0)));

    controller.SetTrigger(AnimationController::ParameterId("go"));
    Frames(2);
    EXPECT_EQ(controller.CurrentStateName(0), "Turn");
    // Back from Lift's (0, 4, 0) to the position set before Play, not left where Lift had put it.
    EXPECT_TRUE(Near(arm.Transform().LocalPosition(), glm::vec3(5, 0, 0)));
    EXPECT_TRUE(Near(TurnedX(arm), XTurnedAboutY(90)));
    EXPECT_TRUE(Near(arm.Transform().LocalScale(), glm::vec3(2)));
}

TEST_F(AnimationControllerTest, AMissingParameterOrPathIsReportedOnceAndChangesNothing) {
    // The setters get only the hash, yet the errors below give the name, so ParameterId has to
    // remember the names it has hashed.
    const int speed = AnimationController::ParameterId("speed_typo");
    auto& controller = Play(gate, Parse(Door(false)));
    controller.SetFloat(speed, 1);
    controller.SetFloat(speed, 2);
    EXPECT_FLOAT_EQ(controller.GetFloat(speed), 0);
    EXPECT_FALSE(controller.GetBool(Kick));
    controller.SetTrigger(Open);  // a bool, not a trigger
    EXPECT_FALSE(controller.GetBool(Open));
    EXPECT_TRUE(log.ExpectError("AnimationController on 'Gate': no Float parameter 'speed_typo'"));
    EXPECT_TRUE(log.ExpectError("AnimationController on 'Gate': no Bool parameter 'kick'"));
    EXPECT_TRUE(log.ExpectError("AnimationController on 'Gate': no Trigger parameter 'open'"));
    // Five calls went wrong, but the two SetFloat and the GetFloat share one error, so repeating a
    // mistake does not fill the log.
    EXPECT_EQ(log.Errors().size(), 3u);

    // Without an asset the controller does nothing, and says so for the parameters asked of it.
    auto& empty = Create("Bare").Add<AnimationController>();
    empty.SetBool(Open, true);
    Frames(1);
    EXPECT_FALSE(empty.IsInTransition(0));
    EXPECT_EQ(empty.CurrentStateName(0), "");
    EXPECT_TRUE(log.ExpectError("AnimationController on 'Bare': no Bool parameter 'open'"));

    // No frame runs before the check, so a path is looked up as soon as Play sets the asset, and a
    // child missing then is reported.
    Play(Create("Armless"), Parse(Door(false)));
    EXPECT_TRUE(log.ExpectError("AnimationController on 'Armless': no object at 'Arm' below it to animate"));
}

// A parameter is found by its id in the asset the controller has now, even one set a moment ago in
// another asset where it stood elsewhere.
TEST_F(AnimationControllerTest, AParameterIsFoundInTheAssetTheControllerHasNow) {
    auto asset = [&](const std::string& first, const std::string& second) {
        return Parse(
            R"({"parameters": [{"name": ")" + first + R"(", "type": "Float"}, {"name": ")" + second +
            R"(", "type": "Float"}], "clips": [{"name": "Still", "length": 1}], "layers": [{"states": [{"name": "Still", "clip": "Still"}]}]})");
    };
    const int speed = AnimationController::ParameterId("speed");
    const int weight = AnimationController::ParameterId("weight");
    auto& controller = Play(gate, asset("weight", "speed"));
    controller.SetFloat(speed, 1);
    EXPECT_EQ(controller.GetFloat(speed), 1);
    controller.SetController(asset("speed", "weight"));
    controller.SetFloat(speed, 2);
    EXPECT_EQ(controller.GetFloat(speed), 2);
    EXPECT_EQ(controller.GetFloat(weight), 0);
}

TEST_F(AnimationControllerTest, AControllerOfAnInactiveObjectStandsStill) {
    auto& controller = Play(gate, Parse(Door(false)));
    // The parameter is kept while the object is inactive. The 60 frames would otherwise be twice
    // what the transition needs; once the object is active again, the next frame takes it.
    controller.SetBool(Open, true);
    gate.SetActive(false);
    Frames(60);
    EXPECT_FALSE(controller.IsInTransition(0));
    EXPECT_EQ(controller.CurrentStateName(0), "Shut");
    gate.SetActive(true);
    Frames(1);
    EXPECT_TRUE(controller.IsInTransition(0));
}

}  // namespace
