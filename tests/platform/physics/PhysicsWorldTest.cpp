#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/core/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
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
    // An object at `position` with a trigger sphere of radius 0.5 (a soldier's kind of collider, which the
    // sphere grid holds) and a contact log.
    SceneObject& Sphere(const std::string& name, glm::vec3 position) {
        auto& object = Create(name);
        object.Transform().SetPosition(position);
        object.Add<SphereCollider>().SetTrigger(true);
        object.Add<ContactLog>();
        return object;
    }
    // A trigger of either kind: a box in Bullet's broadphase, or a sphere in the grid.
    SceneObject& Trigger(bool sphere, const std::string& name, glm::vec3 position) {
        return sphere ? Sphere(name, position) : Box(name, position, true);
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

// A soldier's sphere that only moves is tested against a shape that needs the general test (a turned
// capsule) where it is now, not where it was first placed.
TEST_F(PhysicsWorldTest, MovingTriggerSphereMeetsACapsuleWhereItIsNow) {
    auto& capsule = Create("Capsule");
    capsule.Transform().SetRotation(glm::angleAxis(glm::radians(37.0f), glm::vec3(0, 1, 0)));
    capsule.Add<CapsuleCollider>();
    auto& soldier = Sphere("Soldier", {3, 0, 0});
    Frames(1);
    for (float x = 2.7f; x > 1.1f; x -= 0.3f) {
        soldier.Transform().SetPosition({x, 0, 0});
        Frames(1);
        EXPECT_TRUE(LogOf(soldier).heard.empty()) << x;
    }
    soldier.Transform().SetPosition({0.9f, 0, 0});
    Frames(1);
    EXPECT_EQ(LogOf(soldier).heard, Names{"Capsule"});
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

// A pair that stands still with its boxes overlapping but its shapes apart (a sphere by the corner of a box
// turned a quarter half-way) stays apart for as long as it stands; a change of either collider, however
// made, is a new contact at the next step. The sphere is solid (a pair of Bullet's broadphase) or a trigger
// (a sphere of the grid against a collider of the tree).
TEST_F(PhysicsWorldTest, StandingPairTouchesOnceEitherColliderChanges) {
    struct Pair {
        SceneObject& box;
        SceneObject& holder;  // the sphere's parent
        SceneObject& sphere;
        SphereCollider& collider;
    };
    struct Case {
        const char* change;
        std::function<void(Pair&)> make;
        glm::vec3 boxAt{0};  // where the box stands before, and its scale: clear of the sphere's box when
        float boxScale = 1;  // the change grows the box or brings it near
    };
    const Case cases[] = {
        {"radius", [](Pair& pair) { pair.collider.SetRadius(0.5f); }},
        {"centre",
         [](Pair& pair) {
             pair.collider.SetCenter({-0.3f, 0, -0.3f});
         }},
        {"sphere's place",
         [](Pair& pair) {
             pair.sphere.Transform().SetPosition({0.35f, 0, 0.35f});
         }},
        {"parent",
         [](Pair& pair) {
             pair.holder.Transform().SetPosition({-0.3f, 0, -0.3f});
         }},
        {"box's scale", [](Pair& pair) { pair.box.Transform().SetLocalScale(glm::vec3(2)); }, {}, 0.5f},
        {"box's place",
         [](Pair& pair) {
             pair.box.Transform().SetPosition({0.3f, 0, 0.3f});
         },
         {5, 0, 5}},
    };
    for (bool trigger : {false, true}) {
        for (const auto& [change, make, boxAt, boxScale] : cases) {
            SCOPED_TRACE(std::string(change) + (trigger ? ", trigger sphere" : ", solid sphere"));
            auto& box = Box("Box", boxAt, true);
            box.Transform().SetLocalScale(glm::vec3(boxScale));
            box.Transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
            auto& holder = Create("Holder");
            auto& sphere = Create("Sphere");
            sphere.Transform().SetParent(holder.TransformRef());
            sphere.Transform().SetLocalPosition({0.65f, 0, 0.65f});
            auto& collider = sphere.Add<SphereCollider>();
            collider.SetRadius(0.1f);
            collider.SetTrigger(trigger);
            Frames(3);
            EXPECT_TRUE(LogOf(box).heard.empty());
            Pair pair{box, holder, sphere, collider};
            make(pair);
            Frames(1);
            EXPECT_EQ(LogOf(box).heard, Names{"Sphere"});
            for (auto* object : {&box, &sphere, &holder}) Scenes::Destroy(*object);
            Frames(1);
        }
    }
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
        bool sphere;  // the soldier's trigger: a box, or a sphere of the grid
    };
    auto deactivate = [](SceneObject& o) { o.SetActive(false); };
    auto destroy = [](SceneObject& o) { Scenes::Destroy(o); };
    for (auto& [how, takeOut, sphere] :
         {Case{"deactivate", deactivate, false}, Case{"destroy", destroy, false},
          Case{"deactivate sphere", deactivate, true}, Case{"destroy sphere", destroy, true}}) {
        auto& soldier = Trigger(sphere, "Soldier", {0, 0, 0});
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
    for (bool sphere : {false, true}) {
        auto& trigger = Trigger(sphere, "Trigger", {0, 0, 0});
        auto& solid = Box("Solid", {0.5f, 0, 0});
        auto& other = Sphere("Other", {-0.5f, 0, 0});
        Frames(1);
        for (auto* object : {&solid, &other}) object->SetActive(false);
        Frames(1);
        for (auto* object : {&solid, &other}) object->SetActive(true);
        Frames(1);
        EXPECT_EQ(LogOf(trigger).heard, (Names{"Solid", "Other", "Solid", "Other"})) << sphere;
        for (auto* object : {&trigger, &solid, &other}) Scenes::Destroy(*object);
        Frames(1);
    }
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

// What a field of colliders showed its components and its rays, step by step.
struct FieldRecord {
    std::vector<std::string> contacts;  // "step N" lines, then "receiver<-other" as delivered
    std::vector<std::string> hits;      // the collider each ray hit, or "-"
    std::vector<float> distances;
};

// Every contact its object hears of goes to the record, in order. A soldier that touches the gate drops
// out at once, as a soldier killed by it does.
struct Witness : Component {
    std::shared_ptr<FieldRecord> record;
    void OnTriggerContact(Collider& other) override {
        record->contacts.push_back(Object().Name() + "<-" + other.Object().Name());
        if (other.Object().CompareTag("Gate") && Object().CompareTag("Soldier")) Object().SetActive(false);
    }
};

// A field played in a world of its own: soldiers' trigger spheres of very different sizes on four layers
// running about (some under a moving squad, some scaled, a knot of them in one spot, a pair far off),
// solid spheres, boxes and capsules, a moving gate, and things done to the soldiers now and then: turned
// off and on, destroyed and replaced, made solid or trigger, resized, moved to another layer. Rays are cast
// every step, on one layer or several. Everything that is drawn at random is drawn alike whichever broadphase
// the spheres use.
FieldRecord PlayField(bool sphereGrid, unsigned seed) {
    auto record = std::make_shared<FieldRecord>();
    World world;
    world.Service<PhysicsWorld>().SetGridForTriggerSpheres(sphereGrid);
    std::mt19937 random(seed);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    auto chance = [&](float p) { return uniform(0, 1) < p; };
    int made = 0;
    auto add = [&](const std::string& kind, glm::vec3 at, auto shape) -> SceneObject& {
        auto& object = world.CreateObject(kind + std::to_string(made++));
        object.Transform().SetPosition(at);
        shape(object);
        object.Add<Witness>().record = record;
        return object;
    };
    auto& squad = world.CreateObject("Squad");
    std::vector<Ref<SceneObject>> soldiers;
    auto addSoldier = [&](glm::vec3 at, float radius) {
        auto& soldier = add("S", at, [&](SceneObject& object) {
            auto& sphere = object.Add<SphereCollider>();
            sphere.SetTrigger(true);
            sphere.SetCenter({0, 1, 0});
            sphere.SetRadius(radius);
        });
        soldier.SetTag("Soldier");
        soldier.SetLayer(static_cast<int>(uniform(0, 4)));
        if (chance(0.2f)) soldier.Transform().SetParent(squad.TransformRef());
        if (chance(0.2f)) soldier.Transform().SetLocalScale({1, uniform(0.5f, 2), 1});
        soldiers.push_back(soldier.Self());
    };
    const float radii[] = {0.3f, 0.6f, 0.6f, 0.6f, 2.5f};
    auto anyRadius = [&] { return radii[static_cast<int>(uniform(0, 5))]; };
    for (int i = 0; i < 60; ++i) addSoldier({uniform(-15, 15), 0, uniform(-15, 15)}, anyRadius());
    for (int i = 0; i < 10; ++i) addSoldier({5 + uniform(0, 0.1f), 0, 5 + uniform(0, 0.1f)}, 0.3f);
    addSoldier({1e6f, 0, -1e6f}, 0.6f);
    addSoldier({1e6f + 1, 0, -1e6f}, 0.6f);
    for (int i = 0; i < 6; ++i) {
        add("Ball", {uniform(-15, 15), 1, uniform(-15, 15)}, [](SceneObject& o) { o.Add<SphereCollider>(); });
    }
    auto& gate = add("Gate", {0, 1, 0}, [](SceneObject& o) { o.Add<BoxCollider>().SetSize({6, 3, 1}); });
    gate.SetTag("Gate");
    gate.SetLayer(8);
    add("Castle", {0, 1, -12}, [](SceneObject& o) {
        auto& box = o.Add<BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({20, 2, 4});
    });
    for (bool trigger : {true, false, true}) {
        add("Capsule", {uniform(-10, 10), 1, uniform(-10, 10)}, [trigger](SceneObject& o) {
            auto& capsule = o.Add<CapsuleCollider>();
            capsule.SetTrigger(trigger);
            capsule.SetDirection(trigger ? 0 : 1);
        });
    }
    const std::uint32_t masks[] = {Physics::AllLayers, 1u << 0, (1u << 1) | (1u << 2), 1u << 8};
    for (int step = 0; step < 300; ++step) {
        record->contacts.push_back("step " + std::to_string(step));
        squad.Transform().SetPosition({std::sin(step * 0.05f) * 8, 0, 0});
        gate.Transform().SetPosition({std::sin(step * 0.03f) * 12, 1, std::cos(step * 0.02f) * 6});
        for (auto& soldier : soldiers) {
            if (!soldier) continue;
            Transform& transform = soldier->Transform();
            glm::vec3 at =
                transform.LocalPosition() + glm::vec3(uniform(-0.3f, 0.3f), 0, uniform(-0.3f, 0.3f));
            if (glm::length(at) < 25 || glm::length(at) > 1e5f) transform.SetLocalPosition(at);
        }
        auto someone = [&]() -> SceneObject* {
            auto& pick = soldiers[static_cast<std::size_t>(uniform(0, static_cast<float>(soldiers.size())))];
            return pick ? pick.Get() : nullptr;
        };
        for (int i = 0; i < 3; ++i) {
            SceneObject* soldier = someone();
            float roll = uniform(0, 1);
            if (!soldier) continue;
            auto& sphere = *soldier->Get<SphereCollider>();
            if (roll < 0.3f) {
                soldier->SetActive(!soldier->ActiveSelf());
            } else if (roll < 0.45f) {
                Scenes::Destroy(*soldier);
                addSoldier(soldier->Transform().Position(), anyRadius());
            } else if (roll < 0.6f) {
                sphere.SetTrigger(!sphere.IsTrigger());
            } else if (roll < 0.8f) {
                sphere.SetRadius(anyRadius());
            } else {
                soldier->SetLayer(static_cast<int>(uniform(0, 4)));
            }
        }
        world.StepFrames(1, 1.0f / 60);
        if (step % 10 == 0) Physics::SetRaysHitTriggers(step % 20 == 0);
        for (int i = 0; i < 3; ++i) {
            glm::vec3 eye{uniform(-20, 20), 30, -40},
                target{uniform(-15, 15), uniform(0, 2), uniform(-15, 15)};
            // Bounded: an endless ray reaches past the pair far off, and Bullet's ray test is coarse over
            // such lengths.
            auto hit = Physics::CastRay({eye, target - eye}, masks[static_cast<int>(uniform(0, 4))], 200);
            record->hits.push_back(hit && hit->collider ? hit->collider->Object().Name() : "-");
            record->distances.push_back(hit ? hit->distance : -1);
        }
    }
    return std::move(*record);
}

// The grid for trigger spheres changes nothing that a component or a ray sees: the same contacts in the
// same order, step by step, as with every collider in Bullet's broadphase.
TEST_F(PhysicsWorldTest, TriggerSpheresSeeTheSameContactsAndRaysThroughEitherBroadphase) {
    for (unsigned seed : {1u, 2u, 3u}) {
        FieldRecord grid = PlayField(true, seed);
        FieldRecord tree = PlayField(false, seed);
        ASSERT_EQ(grid.contacts, tree.contacts) << "seed " << seed;
        EXPECT_GT(grid.contacts.size(), 300u + 200u) << "too few contacts to tell the two apart";
        EXPECT_EQ(grid.hits, tree.hits) << "seed " << seed;
        // Bullet's ray test converges to within its tolerance from the nearest hit found so far, so the
        // order in which the colliders are asked shows in the distance's last digits.
        ASSERT_EQ(grid.distances.size(), tree.distances.size());
        for (std::size_t i = 0; i < grid.distances.size(); ++i) {
            EXPECT_NEAR(grid.distances[i], tree.distances[i], 0.02f) << "ray " << i << " seed " << seed;
        }
        auto soldierHits =
            std::count_if(grid.hits.begin(), grid.hits.end(), [](auto& name) { return name[0] == 'S'; });
        EXPECT_GT(soldierHits, 10) << "the rays should see the soldiers' spheres too";
    }
}

}  // namespace
