#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/World.h"
#include "tests/platform/animation/AnimationTest.h"

using namespace Platform;
using namespace AnimationTesting;

namespace {

const int Run = AnimationController::ParameterId("run");
const int Attack = AnimationController::ParameterId("melee_attack");
const int AttackSpeed = AnimationController::ParameterId("melee_attack_speed");
const int Go = AnimationController::ParameterId("go");
const int Wave = AnimationController::ParameterId("wave");

// Two layers over the soldier's rig: a base layer that sways and crouches through eased, interruptible
// transitions (a crouch that hides a leg), and a wave over it at a third of full weight.
const std::string Layered =
    R"({"parameters": [{"name": "go", "type": "Bool"}, {"name": "wave", "type": "Trigger"}],
  "clips": [
    {"name": "Sway", "length": 0.9, "curves": [
      {"path": "Model", "property": "rotation", "keys": [{"time": 0, "value": [0, -30, 5]}, {"time": 0.45, "value": [0, 40, -5]}, {"time": 0.9, "value": [0, -30, 5]}]},
      {"path": "Model", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [0.2, 0.1, 0]}, {"time": 0.9, "value": [0, 0, 0]}]}]},
    {"name": "Crouch", "length": 0.6, "curves": [
      {"path": "Model", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.6, "value": [1.1, 0.7, 1.1]}]},
      {"path": "Model/LegLeft", "property": "rotation", "keys": [{"time": 0, "value": [80, 0, 0]}, {"time": 0.6, "value": [-70, 10, 0]}]},
      {"path": "Model/LegRight", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.3, "value": false}]}]},
    {"name": "Wave", "length": 0.5, "curves": [
      {"path": "Model/ArmLeft", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [-160, 0, 30]}, {"time": 0.5, "value": [0, 0, 0]}]},
      {"path": "Model", "property": "position", "keys": [{"time": 0, "value": [0, 0.3, 0]}]}]}],
  "layers": [
    {"states": [
      {"name": "Sway", "clip": "Sway", "transitions": [{"to": "Crouch", "conditions": [{"parameter": "go"}], "duration": 0.3, "curve": "EaseInOut", "interruptible": true}]},
      {"name": "Crouch", "clip": "Crouch", "loop": false, "transitions": [{"to": "Sway", "conditions": [{"parameter": "go", "mode": "IfNot"}], "duration": 0.25, "interruptible": true}]}]},
    {"weight": 0.35, "states": [
      {"name": "Still"},
      {"name": "Wave", "clip": "Wave", "loop": false, "transitions": [{"to": "Still", "hasExitTime": true, "exitTime": 1, "duration": 0.2}]}],
     "anyStateTransitions": [{"to": "Wave", "conditions": [{"parameter": "wave"}], "duration": 0.1}]}]})";

constexpr const char* Limbs[] = {"Model", "Model/LegLeft", "Model/LegRight", "Model/ArmLeft",
                                 "Model/ArmRight"};

// One soldier's part in a run: its controller asset, when it joins, and the parameters it is given, all
// told apart by `variant`.
struct Script {
    std::shared_ptr<const Asset> asset;
    bool layered = false;
    int variant = 0;

    // Soldiers of one asset join one after another: in the walk, each script's soldiers follow those of
    // another that plays the same clips at other times.
    int Start() const { return (layered ? 30 : 0) + 3 * variant; }
    void Drive(AnimationController& controller, int age) const {
        int k = variant;
        if (layered) {
            if (age % (13 + 3 * k) == 0) controller.SetBool(Go, !controller.GetBool(Go));  // some mid-blend
            if (age % (41 + k) == 10) controller.SetTrigger(Wave);
            return;
        }
        if (age == 3 + k) controller.SetFloat(Run, 1);
        if (age == 30 + 5 * k) {
            controller.SetFloat(AttackSpeed, 0.75f + 0.2f * static_cast<float>(k));
            controller.SetTrigger(Attack);
        }
        if (age == 120 + 2 * k) controller.SetFloat(Run, 0);
        if (age == 124 + 2 * k) controller.SetTrigger(Attack);  // while it blends from the run to the idle
    }
};

// The local values and active flags of a soldier's rig, and the events it received, as bytes.
class Soldier {
public:
    Soldier(World& world, const Script& script) : _script(script) {
        SceneObject& root = world.CreateObject("Soldier");
        SceneObject* model = &Limb(world, root, "Model");
        for (const char* limb : {"LegLeft", "LegRight", "ArmLeft", "ArmRight"}) Limb(world, *model, limb);
        _probe = root.Add<EventProbe>("AnimationEventReceived").Self<EventProbe>();
        _controller = root.Add<AnimationController>().Self<AnimationController>();
        _controller->SetController(script.asset);
    }
    void Drive(int age) { _script.Drive(*_controller, age); }
    std::string Record() const { return Pose() + std::to_string(Events()); }
    std::string Pose() const {
        std::string bytes;
        for (const char* path : Limbs) {
            const Transform& limb = Part(path);
            Append(bytes, limb.LocalPosition());
            Append(bytes, limb.LocalRotation());
            Append(bytes, limb.LocalScale());
            bytes += limb.Object().ActiveSelf() ? '1' : '0';
        }
        return bytes;
    }
    std::size_t Events() const { return _probe->received.size(); }
    Transform& Part(const char* path) const { return *_controller->Transform().Find(path); }

private:
    static SceneObject& Limb(World& world, SceneObject& parent, const char* name) {
        SceneObject& limb = world.CreateObject(name);
        limb.Transform().SetParent(parent.TransformRef(), false);
        return limb;
    }
    template <class T>
    static void Append(std::string& bytes, const T& value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    Script _script;
    Ref<EventProbe> _probe;
    Ref<AnimationController> _controller;
};

constexpr int RunFrames = 240;

// Each soldier's records, frame by frame, of a run of its own world, with `copies` soldiers of each script.
// The largest number of clip samples taken in one step goes to `mostSamples`.
std::vector<std::vector<std::string>> Played(const std::vector<Script>& scripts, int copies,
                                             std::size_t* mostSamples = nullptr) {
    World world;
    std::vector<std::vector<std::string>> records(scripts.size() * copies);
    std::vector<std::pair<std::size_t, Soldier>> soldiers;
    for (int frame = 0; frame < RunFrames; ++frame) {
        for (std::size_t s = 0; s < scripts.size(); ++s) {
            if (scripts[s].Start() != frame) continue;
            for (int copy = 0; copy < copies; ++copy)
                soldiers.emplace_back(s * copies + copy, Soldier(world, scripts[s]));
        }
        for (auto& [index, soldier] : soldiers) soldier.Drive(frame - scripts[index / copies].Start());
        world.Step(1.0f / 60);
        for (auto& [index, soldier] : soldiers) records[index].push_back(soldier.Record());
        if (mostSamples)
            *mostSamples = std::max(*mostSamples, world.Service<AnimationSystem>().Samples().Count());
    }
    return records;
}

class AnimationSystemTest : public AnimationTest {};

// A crowd in which soldiers of one script play in step, sharing every sample, is posed and hears its events
// exactly as each soldier alone in a world of its own, which samples its clips for itself: over the
// soldier's clips and transitions (an attack entered from the run and from the blend to the idle, at
// several speeds) and two layers by a weight with eased, interrupted transitions and an active flag.
TEST_F(AnimationSystemTest, ACrowdSharingSamplesIsPosedBitForBitAsEachSoldierAlone) {
    auto soldier = Shipped("soldier.json");
    auto layered = Parse(Layered);
    ASSERT_TRUE(layered) << error;
    std::vector<Script> scripts;
    for (int variant = 0; variant < 6; ++variant) {
        scripts.push_back({soldier, false, variant});
        scripts.push_back({layered, true, variant});
    }
    const int copies = 4;
    std::size_t mostSamples = 0;
    auto crowd = Played(scripts, copies, &mostSamples);
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        SCOPED_TRACE(testing::Message()
                     << (scripts[s].layered ? "layered " : "soldier ") << scripts[s].variant);
        auto alone = Played({scripts[s]}, 1)[0];
        ASSERT_EQ(alone.size(), static_cast<std::size_t>(RunFrames - scripts[s].Start()));
        for (int copy = 0; copy < copies; ++copy) {
            const auto& shared = crowd[s * copies + copy];
            ASSERT_EQ(shared.size(), alone.size());
            for (std::size_t frame = 0; frame < alone.size(); ++frame)
                ASSERT_EQ(shared[frame], alone[frame]) << "copy " << copy << ", frame " << frame;
        }
        EXPECT_NE(alone.back(), alone.front());  // it moved
    }
    // The clips of a step were sampled once per script and time at most, not once per soldier.
    EXPECT_GT(mostSamples, 0u);
    EXPECT_LE(mostSamples, scripts.size() * 3);
}

// A component that only draws its object.
class Drawing : public Component {
public:
    bool OnlyDraws() const override { return true; }
};

// In a world that draws nothing, a soldier with only drawings on its animated limbs leaves them at rest,
// while its states run and its events come as in a drawn world. One with a reader below a limb, or one
// that animates an active flag, is posed as if drawn; and a reader that joins later is posed from the next
// frame on.
TEST_F(AnimationSystemTest, AWorldThatDrawsNothingPosesOnlyWhatSomethingReads) {
    const Script quietScript{Shipped("soldier.json"), false, 0};
    const Script flaggedScript{Parse(Layered), true, 0};
    ASSERT_TRUE(flaggedScript.asset) << error;
    auto drawn = Played({quietScript, flaggedScript}, 1);

    const int readerJoins = 100;
    World world;
    world.Service<AnimationSystem>().SetPosesDrawn(false);
    Soldier quiet(world, quietScript);
    for (const char* path : Limbs) quiet.Part(path).Object().Add<Drawing>();
    Soldier read(world, quietScript);
    read.Part("Model/ArmLeft").Object().Add<EventProbe>();
    const std::string rest = quiet.Pose();
    std::vector<std::pair<Soldier, std::vector<std::string>>> posed;
    for (int frame = 0; frame < RunFrames; ++frame) {
        if (frame == flaggedScript.Start()) posed.emplace_back(Soldier(world, flaggedScript), drawn[1]);
        if (frame == readerJoins) quiet.Part("Model").Object().Add<EventProbe>();
        quiet.Drive(frame);
        read.Drive(frame);
        for (auto& [soldier, records] : posed) soldier.Drive(frame - flaggedScript.Start());
        world.Step(1.0f / 60);
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        if (frame < readerJoins) {
            ASSERT_EQ(quiet.Pose(), rest);
            ASSERT_EQ(quiet.Events(), drawn[0][frame].back() - '0');
        } else {
            ASSERT_EQ(quiet.Record(), drawn[0][frame]);
        }
        ASSERT_EQ(read.Record(), drawn[0][frame]);
        for (auto& [soldier, records] : posed)
            ASSERT_EQ(soldier.Record(), records[frame - flaggedScript.Start()]);
    }
    // The drawn one moved meanwhile.
    EXPECT_TRUE(std::any_of(drawn[0].begin(), drawn[0].begin() + readerJoins, [&](const std::string& record) {
        return record.substr(0, rest.size()) != rest;
    }));
    EXPECT_GT(quiet.Events(), 0u);
    EXPECT_EQ(posed.size(), 1u);
}

// An arm that slides 1 m along x each second, at the float "rate", with a "Hit" halfway.
const std::string Slider = R"({"parameters": [{"name": "rate", "type": "Float", "default": 1}],
  "clips": [{"name": "Slide", "length": 1, "curves": [{"path": "Arm", "property": "position",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}],
             "events": [{"time": 0.5, "function": "Hit"}]}],
  "layers": [{"states": [{"name": "Slide", "clip": "Slide", "speedParameter": "rate"}]}]})";
// More of everything: two parameters, two layers and two channels.
const std::string Wide =
    R"({"parameters": [{"name": "lift", "type": "Float", "default": 3}, {"name": "rate", "type": "Float"}],
  "clips": [{"name": "Up", "length": 1, "curves": [{"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 2, 0]}]}]},
            {"name": "Big", "length": 1, "curves": [{"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [4, 4, 4]}]}]}],
  "layers": [{"states": [{"name": "Up", "clip": "Up"}]}, {"states": [{"name": "Big", "clip": "Big"}]}]})";

// Controllers that change their asset, or go, in the middle of the walk (an event's receiver does it, to
// one before and one after it in the walk) leave every other controller its parameters, layers and pose.
TEST_F(AnimationSystemTest, AssetsChangedAndControllersDestroyedDuringTheWalkLeaveTheOthersTheirState) {
    auto slider = Parse(Slider);
    auto wide = Parse(Wide);
    const int rate = AnimationController::ParameterId("rate");
    const int lift = AnimationController::ParameterId("lift");
    struct Member {
        SceneObject* object;
        SceneObject* arm;
        AnimationController* controller;
    };
    std::vector<Member> members;
    for (int i = 0; i < 6; ++i) {
        SceneObject& object = Create("Slider " + std::to_string(i));
        SceneObject& arm = Child(object, "Arm");
        object.Add<EventProbe>();
        auto& controller = Play(object, slider);
        controller.SetFloat(rate, 0.25f * static_cast<float>(i + 1));
        members.push_back({&object, &arm, &controller});
    }
    // Slider 3 reaches its "Hit" first (at 1 m/s: 0.5 s, 30 frames); the rest of them pass theirs later.
    auto& trigger = members[3].object->Add<OnHit>();
    trigger.action = [&] {
        if (!trigger.action) return;
        members[1].controller->SetController(wide);
        members[4].controller->SetController(nullptr);
        World::Current().Destroy(*members[2].object);
        World::Current().Destroy(*members[5].object);
        trigger.action = [] {};
    };
    Frames(30);
    EXPECT_EQ(members[1].controller->LayerCount(), 2);
    Frames(6);  // 0.6 s; 2 and 5 gone at the end of frame 30
    EXPECT_FLOAT_EQ(members[0].controller->GetFloat(rate), 0.25f);
    EXPECT_FLOAT_EQ(members[3].controller->GetFloat(rate), 1.0f);
    EXPECT_TRUE(Near(members[0].arm->Transform().LocalPosition(), {0.15f, 0, 0}));
    EXPECT_TRUE(Near(members[3].arm->Transform().LocalPosition(), {0.6f, 0, 0}));
    EXPECT_FLOAT_EQ(members[1].controller->GetFloat(lift), 3);  // at its new asset's default
    EXPECT_TRUE(Near(members[1].arm->Transform().LocalPosition(), {0, 2, 0}));
    EXPECT_TRUE(Near(members[1].arm->Transform().LocalScale(), glm::vec3(4)));
    EXPECT_EQ(members[4].controller->LayerCount(), 0);
    glm::vec3 held = members[4].arm->Transform().LocalPosition();
    Frames(30);
    EXPECT_TRUE(Near(members[4].arm->Transform().LocalPosition(), held));  // without an asset, left alone
    EXPECT_TRUE(Near(members[0].arm->Transform().LocalPosition(), {0.275f, 0, 0}));
    // Their events still come in the order of the walk, once per pass.
    EXPECT_EQ(members[3].object->Get<EventProbe>()->received.size(), 1u);
    EXPECT_EQ(members[0].object->Get<EventProbe>()->received.size(), 0u);
    members[0].controller->SetFloat(rate, 8);
    Frames(15);  // 2 m more
    EXPECT_EQ(members[0].object->Get<EventProbe>()->received.size(), 2u);
}

}  // namespace
