#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// Notes the name of every collider it hears of, and runs an optional reaction after noting it.
struct ContactLog : Component {
    std::vector<std::string> heard;
    std::function<void(Collider&)> react;
    void OnTriggerContact(Collider& other) override {
        heard.push_back(other.Object().Name());
        if (react) react(other);
    }
};

using Names = std::vector<std::string>;

class PhysicsWorldTest : public Testing::WorldTest {
protected:
    // An object at `position` with a unit box collider and a contact log, in that order.
    SceneObject& Box(const std::string& name, glm::vec3 position, bool trigger = false) {
        auto& object = Create(name);
        object.Transform().SetPosition(position);
        object.Add<BoxCollider>().SetTrigger(trigger);
        object.Add<ContactLog>();
        return object;
    }
    static ContactLog& LogOf(SceneObject& object) { return *object.Get<ContactLog>(); }
};

TEST_F(PhysicsWorldTest, NewPairIsReportedOnceToEveryComponentOfBothObjects) {
    auto& trigger = Box("Trigger", {0, 0, 0}, true);
    auto& second = trigger.Add<ContactLog>();
    auto& mover = Box("Mover", {5, 0, 0});
    Frames(2);
    EXPECT_TRUE(LogOf(trigger).heard.empty());

    mover.Transform().SetPosition({0.9f, 0, 0});
    Frames(1);
    EXPECT_EQ(LogOf(trigger).heard, Names{"Mover"});
    EXPECT_EQ(second.heard, Names{"Mover"});
    EXPECT_EQ(LogOf(mover).heard, Names{"Trigger"});

    // Staying in contact, even while moving, reports nothing more.
    mover.Transform().SetPosition({0.5f, 0, 0});
    Frames(5);
    EXPECT_EQ(LogOf(mover).heard, Names{"Trigger"});

    // Leaving and coming back is a new contact.
    mover.Transform().SetPosition({5, 0, 0});
    Frames(1);
    mover.Transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(LogOf(mover).heard, (Names{"Trigger", "Trigger"}));
}

TEST_F(PhysicsWorldTest, OnlyPairsWithATriggerAreReported) {
    struct Case {
        bool firstTrigger, secondTrigger;
        std::size_t contacts;
    };
    for (auto [firstTrigger, secondTrigger, contacts] :
         {Case{false, false, 0}, Case{true, false, 1}, Case{true, true, 1}}) {
        auto& first = Box("First", {0, 0, 0}, firstTrigger);
        auto& second = Box("Second", {0.5f, 0, 0}, secondTrigger);
        Frames(1);
        EXPECT_EQ(LogOf(first).heard.size(), contacts) << firstTrigger << secondTrigger;
        EXPECT_EQ(LogOf(second).heard.size(), contacts) << firstTrigger << secondTrigger;
        Scenes::Destroy(first);
        Scenes::Destroy(second);
        Frames(1);
    }
}

TEST_F(PhysicsWorldTest, SeparatedByLessThanTheContactMarginIsNotAContact) {
    auto& trigger = Box("Trigger", {0, 0, 0}, true);
    Box("Near", {1.01f, 0, 0});
    Frames(2);
    EXPECT_TRUE(LogOf(trigger).heard.empty());
}

TEST_F(PhysicsWorldTest, EveryPairOfShapesTouchesAtTheSumOfTheirReaches) {
    // Every shape reaches 0.5 from its centre along x (a unit box, a sphere and an upright capsule of
    // radius 0.5), so a pair touches up to 1 apart. Spheres and capsules sit turned about the upright axis,
    // which changes nothing.
    enum class Shape { Box, Sphere, Capsule };
    auto add = [&](const std::string& name, Shape shape, float x, bool trigger) -> SceneObject& {
        auto& object = Create(name);
        object.Transform().SetPosition({x, 0, 0});
        object.Transform().SetRotation(
            glm::angleAxis(glm::radians(shape == Shape::Box ? 0.0f : 37.0f), glm::vec3(0, 1, 0)));
        Collider& collider = shape == Shape::Box      ? static_cast<Collider&>(object.Add<BoxCollider>())
                             : shape == Shape::Sphere ? static_cast<Collider&>(object.Add<SphereCollider>())
                                                      : static_cast<Collider&>(object.Add<CapsuleCollider>());
        collider.SetTrigger(trigger);
        object.Add<ContactLog>();
        return object;
    };
    for (Shape first : {Shape::Box, Shape::Sphere, Shape::Capsule}) {
        for (Shape second : {Shape::Box, Shape::Sphere, Shape::Capsule}) {
            for (auto [apart, touching] :
                 {std::pair{0.98f, true}, std::pair{1.02f, false}, std::pair{0.0f, true}}) {
                auto& a = add("A", first, 0, true);
                auto& b = add("B", second, apart, false);
                Frames(1);
                EXPECT_EQ(LogOf(a).heard.size(), touching ? 1u : 0u)
                    << static_cast<int>(first) << " " << static_cast<int>(second) << " " << apart;
                Scenes::Destroy(a);
                Scenes::Destroy(b);
                Frames(1);
            }
        }
    }
}

TEST_F(PhysicsWorldTest, ColliderMovedByItsParentMakesContact) {
    auto& parent = Create("Door");
    auto& panel = Box("Panel", {0, 0, 0}, true);
    panel.Transform().SetParent(parent.TransformRef());
    panel.Transform().SetLocalPosition({0, 0, 2});
    auto& soldier = Box("Soldier", {3, 0, 2});
    Frames(1);
    EXPECT_TRUE(LogOf(soldier).heard.empty());

    parent.Transform().SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(LogOf(soldier).heard, Names{"Panel"});

    // Turning the parent swings the panel away (local z 2 becomes world x 5).
    parent.Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Frames(1);
    soldier.Transform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(LogOf(soldier).heard, (Names{"Panel", "Panel"}));
}

TEST_F(PhysicsWorldTest, ShapeFollowsScaleSizeAndTriggerChanges) {
    auto& sphere = Create("Sphere");
    auto& collider = sphere.Add<SphereCollider>();
    auto& box = Box("Box", {2, 0, 0});
    Frames(1);
    ASSERT_TRUE(LogOf(box).heard.empty());

    sphere.Transform().SetLocalScale({3.2f, 1, 1});  // radius follows the largest axis: 1.6
    Frames(1);
    EXPECT_TRUE(LogOf(box).heard.empty()) << "two solid colliders never report";
    collider.SetTrigger(true);
    Frames(1);
    EXPECT_EQ(LogOf(box).heard, Names{"Sphere"});

    sphere.Transform().SetLocalScale({1, 1, 1});
    Frames(1);
    collider.SetRadius(1.6f);
    Frames(1);
    EXPECT_EQ(LogOf(box).heard, (Names{"Sphere", "Sphere"}));
}

TEST_F(PhysicsWorldTest, CentreIsInTheObjectsOwnSpace) {
    auto& trigger = Box("Trigger", {0, 0, 0}, true);
    trigger.Get<BoxCollider>()->SetCenter({0, 0, 1});
    trigger.Transform().SetLocalScale(glm::vec3(2));  // centre at world z 2, half size 1
    auto& probe = Create("Probe");
    probe.Transform().SetPosition({0, 0, 3.3f});
    probe.Add<SphereCollider>().SetRadius(0.35f);
    Frames(1);
    EXPECT_EQ(LogOf(trigger).heard, Names{"Probe"});
}

TEST_F(PhysicsWorldTest, CentreMovedOnAStandingColliderMovesItsVolume) {
    auto& trigger = Box("Trigger", {0, 0, 0}, true);
    auto& probe = Create("Probe");
    probe.Transform().SetPosition({0, 0, 3});
    probe.Add<SphereCollider>().SetRadius(0.35f);
    Frames(1);
    EXPECT_TRUE(LogOf(trigger).heard.empty());
    trigger.Get<BoxCollider>()->SetCenter({0, 0, 3});
    Frames(1);
    EXPECT_EQ(LogOf(trigger).heard, Names{"Probe"});
}

// A collider that only moves keeps the rotation and scale it was placed with: a long box turned to lie
// along z reaches far along z and not along x, before and after it moves.
TEST_F(PhysicsWorldTest, MovedColliderKeepsItsTurnAndScale) {
    auto& beam = Box("Beam", {0, 0, 0}, true);
    beam.Transform().SetLocalScale({4, 1, 1});
    beam.Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Frames(1);
    for (float x : {10.0f, 20.0f}) {
        beam.Transform().SetPosition({x, 0, 0});
        auto& alongZ = Box("AlongZ", {x, 0, 2.4f});
        auto& alongX = Box("AlongX", {x + 2.4f, 0, 0});
        Frames(1);
        EXPECT_EQ(LogOf(alongZ).heard, Names{"Beam"}) << x;
        EXPECT_TRUE(LogOf(alongX).heard.empty()) << x;
        Scenes::Destroy(alongZ);
        Scenes::Destroy(alongX);
    }
}

// A root that only moves carries its centre along its turned and scaled axes; turned back, the centre
// follows the new axes at once. The trigger's unit box is scaled 2 with its centre 1 along its z: turned
// a quarter about y, the volume lies 2 along world x from the object.
TEST_F(PhysicsWorldTest, MovedRootCarriesItsCentreAlongItsAxes) {
    auto& trigger = Box("Trigger", {0, 0, 0}, true);
    trigger.Get<BoxCollider>()->SetCenter({0, 0, 1});
    trigger.Transform().SetLocalScale(glm::vec3(2));
    trigger.Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Frames(1);
    struct Case {
        float x;
        bool turned;
        const char* reached;  // the probe inside the volume
    };
    for (Case step : {Case{10, true, "AlongX"}, Case{20, true, "AlongX"}, Case{30, false, "AlongZ"}}) {
        trigger.Transform().SetPosition({step.x, 0, 0});
        if (!step.turned) trigger.Transform().SetRotation(glm::quat(1, 0, 0, 0));
        std::vector<SceneObject*> probes;
        for (auto [name, at] : {std::pair{"AlongX", glm::vec3(step.x + 2.6f, 0, 0)},
                                std::pair{"AlongZ", glm::vec3(step.x, 0, 2.6f)}}) {
            auto& probe = Create(name);
            probe.Transform().SetPosition(at);
            probe.Add<SphereCollider>().SetRadius(0.35f);
            probes.push_back(&probe);
        }
        LogOf(trigger).heard.clear();
        Frames(1);
        EXPECT_EQ(LogOf(trigger).heard, Names{step.reached}) << step.x;
        for (auto* probe : probes) Scenes::Destroy(*probe);
    }
}

TEST_F(PhysicsWorldTest, CapsuleLiesAlongItsDirection) {
    // A capsule 4 long and 1 wide at the origin; boxes 1.8 away along each axis.
    for (int direction : {0, 1, 2}) {
        auto& capsule = Create("Capsule");
        auto& collider = capsule.Add<CapsuleCollider>();
        collider.SetTrigger(true);
        collider.SetHeight(4);
        collider.SetDirection(direction);
        auto& log = capsule.Add<ContactLog>();
        auto& x = Box("X", {1.8f, 0, 0});
        auto& y = Box("Y", {0, 1.8f, 0});
        auto& z = Box("Z", {0, 0, 1.8f});
        Frames(1);
        EXPECT_EQ(log.heard, Names{std::string(1, "XYZ"[direction])}) << direction;
        for (auto* object : {&capsule, &x, &y, &z}) Scenes::Destroy(*object);
        Frames(1);
    }
}

TEST_F(PhysicsWorldTest, CapsuleRefusesADirectionOutsideTheAxes) {
    auto& capsule = Create("Capsule").Add<CapsuleCollider>();
    capsule.SetDirection(3);
    EXPECT_TRUE(log.ExpectError("CapsuleCollider on 'Capsule': direction 3 is not 0, 1 or 2"));
    EXPECT_EQ(capsule.Direction(), 1);
}

// Pairs that start to touch in one step are delivered by their colliders' ids (the order they joined),
// older collider first, whatever order the broadphase found them in.
TEST_F(PhysicsWorldTest, NewPairsOfAStepAreDeliveredInTheOrderOfTheirIds) {
    std::vector<std::string> deliveries;
    std::vector<SceneObject*> movers;
    for (const char* name : {"A", "B", "C", "D"}) movers.push_back(&Box(name, {10, 0, 0}));
    auto& trigger = Box("Trigger", {0, 0, 0}, true);
    for (SceneObject* object : {movers[0], movers[1], movers[2], movers[3], &trigger}) {
        LogOf(*object).react = [&deliveries, object](Collider& other) {
            deliveries.push_back(object->Name() + "<-" + other.Object().Name());
        };
    }
    Frames(1);
    // Moved in reverse, the last first, so that no order of moving gives the answer away.
    for (int i = 3; i >= 0; --i) movers[i]->Transform().SetPosition({0.1f * i, 0, 0});
    Frames(1);
    EXPECT_EQ(deliveries, (Names{"A<-Trigger", "Trigger<-A", "B<-Trigger", "Trigger<-B", "C<-Trigger",
                                 "Trigger<-C", "D<-Trigger", "Trigger<-D"}));
}

TEST_F(PhysicsWorldTest, CollidersOfOneObjectDoNotTouchEachOther) {
    auto& object = Box("Object", {0, 0, 0}, true);
    object.Add<SphereCollider>();
    Frames(2);
    EXPECT_TRUE(LogOf(object).heard.empty());
}

// A handler that takes a collider out stops every delivery that would still involve it this frame: the
// soldier touches the gate and the castle at once, and leaves on the first contact it hears of.
TEST_F(PhysicsWorldTest, ColliderTakenOutByAHandlerGetsNoMoreContactsThatFrame) {
    struct Case {
        const char* how;
        std::function<void(SceneObject&)> takeOut;
    };
    for (auto& [how, takeOut] : {Case{"deactivate", [](SceneObject& o) { o.SetActive(false); }},
                                 Case{"destroy", [](SceneObject& o) { Scenes::Destroy(o); }}}) {
        auto& soldier = Box("Soldier", {0, 0, 0}, true);
        soldier.Add<ContactLog>();
        auto& gate = Box("Gate", {0.5f, 0, 0});
        auto& castle = Box("Castle", {-0.5f, 0, 0});
        auto soldierRef = soldier.Self();
        // Held apart from their objects, which a destroy removes at the end of the frame.
        auto logs = soldier.GetAll<ContactLog>();
        std::shared_ptr<ContactLog> first = logs[0].Weak().lock(), second = logs[1].Weak().lock();
        first->react = [&soldier, takeOut = takeOut](Collider&) { takeOut(soldier); };
        auto gateLog = gate.Get<ContactLog>().Weak().lock(),
             castleLog = castle.Get<ContactLog>().Weak().lock();
        Frames(1);
        ASSERT_EQ(first->heard.size(), 1u) << how;
        EXPECT_TRUE(second->heard.empty()) << how;
        // The pair the soldier heard of may have reached the other side first; the other pair reached no one.
        auto& untouched = first->heard[0] == "Gate" ? castleLog : gateLog;
        EXPECT_TRUE(untouched->heard.empty()) << how;
        first->react = nullptr;
        for (auto& object : {soldierRef, gate.Self(), castle.Self()}) {
            if (object) Scenes::Destroy(*object);
        }
        Frames(1);
    }
}

// Components a handler adds (enough to move the object's list) hear of the contacts after this one only.
TEST_F(PhysicsWorldTest, ComponentsAddedByAHandlerHearOfLaterContactsOnly) {
    auto& trigger = Box("Trigger", {0, 0, 0}, true);
    auto& last = trigger.Add<ContactLog>();
    std::vector<ContactLog*> added;
    LogOf(trigger).react = [&](Collider&) {
        for (int i = 0; i < 16; ++i) added.push_back(&trigger.Add<ContactLog>());
        LogOf(trigger).react = nullptr;
    };
    Box("First", {0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(LogOf(trigger).heard, Names{"First"});
    EXPECT_EQ(last.heard, Names{"First"});
    ASSERT_EQ(added.size(), 16u);
    for (auto* log : added) EXPECT_TRUE(log->heard.empty());

    Box("Second", {-0.5f, 0, 0});
    Frames(1);
    for (auto* log : added) EXPECT_EQ(log->heard, Names{"Second"});
}

TEST_F(PhysicsWorldTest, ReactivatedColliderStillOverlappingMakesANewContact) {
    auto& trigger = Box("Trigger", {0, 0, 0}, true);
    auto& solid = Box("Solid", {0.5f, 0, 0});
    Frames(1);
    solid.SetActive(false);
    Frames(1);
    solid.SetActive(true);
    Frames(1);
    EXPECT_EQ(LogOf(trigger).heard, (Names{"Solid", "Solid"}));
}

// A destroyed collider's place in the world is reused: a newcomer added before the next step must not
// inherit the contact of the pair it replaces.
TEST_F(PhysicsWorldTest, NewColliderInPlaceOfADestroyedOneMakesContact) {
    auto& trigger = Box("Trigger", {0, 0, 0}, true);
    auto& old = Box("Old", {0.5f, 0, 0});
    LogOf(old).react = [&](Collider&) { Scenes::Destroy(old); };
    Frames(1);
    auto heardBefore = LogOf(trigger).heard;
    Box("New", {0.5f, 0, 0});
    Frames(1);
    // Whether the trigger heard of Old depends on which side was told first; it must hear of New.
    heardBefore.push_back("New");
    EXPECT_EQ(LogOf(trigger).heard, heardBefore);
}

}  // namespace
