/*
 * Casts rays at colliders placed along the z axis and checks which one is reported, and at what
 * distance. The cases cover layer masks, triggers, length limits, and changes made between physics
 * steps. Whether a frame runs between a change and the next ray matters here: layer, activity and
 * destruction count at once, while a moved sphere is found at its old place until the next step.
 */
#include <gtest/gtest.h>

#include "platform/core/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// Valid for layers 0 to 31. The unsigned 1 keeps the shift to the top bit, layer 31, well defined.
constexpr std::uint32_t Bit(int layer) {
    return 1u << layer;
}

class PhysicsTest : public Testing::WorldTest {
protected:
    // A unit box on `layer`, centred on the z axis at `z`.
    SceneObject& BoxAt(const std::string& name, float z, int layer, bool trigger = false) {
        auto& object = Create(name);
        object.SetLayer(layer);
        object.Transform().SetPosition({0, 0, z});
        object.Add<BoxCollider>().SetTrigger(trigger);
        return object;
    }
    // Gives an empty name both for a miss and for a hit that no longer has a collider.
    static std::string HitName(const std::optional<RaycastHit>& hit) {
        return hit && hit->collider ? hit->collider->Object().Name() : "";
    }
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(PhysicsTest, RayHitsTheNearestColliderOfTheMask) {
    BoxAt("Far", 10, 2);
    BoxAt("Near", 5, 1);
    BoxAt("Nearest", 3, 3);
    BoxAt("Top", 20, 31);
    Frames(1);
    struct Case {
        std::uint32_t mask;
        std::string hit;
    };
    // With layers 1 and 2 allowed, "Near" at 5 beats "Far" at 10, and "Nearest" at 3 is passed
    // through because its layer 3 is not in the mask. An empty mask hits nothing.
    for (auto& [mask, hit] :
         {Case{Bit(1) | Bit(2), "Near"}, Case{Bit(2), "Far"}, Case{Physics::AllLayers, "Nearest"},
          Case{Bit(31), "Top"}, Case{Bit(4), ""}, Case{0, ""}}) {
        EXPECT_EQ(HitName(Physics::CastRay(forward, mask)), hit) << mask;
    }
    auto hit = Physics::CastRay(forward, Bit(1));
    ASSERT_TRUE(hit);
    // The box is centred at 5 with half size 0.5, so the ray meets its front face at 4.5.
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsTest, RaysHitTriggersOnlyByTheSetting) {
    BoxAt("Trigger", 3, 0, true);
    BoxAt("Wall", 6, 0);
    Frames(1);
    EXPECT_TRUE(Physics::RaysHitTriggers());
    EXPECT_EQ(HitName(Physics::CastRay(forward, Physics::AllLayers)), "Trigger");
    Physics::SetRaysHitTriggers(false);
    EXPECT_EQ(HitName(Physics::CastRay(forward, Physics::AllLayers)), "Wall");
}

TEST_F(PhysicsTest, MaxDistanceAndDirectionBoundTheRay) {
    BoxAt("Wall", 6, 0);
    Frames(1);
    // The wall's front face is at 5.5, so a limit of 5.4 falls short and 5.6 reaches it.
    EXPECT_FALSE(Physics::CastRay(forward, Physics::AllLayers, 5.4f));
    EXPECT_TRUE(Physics::CastRay(forward, Physics::AllLayers, 5.6f));
    EXPECT_FALSE(Physics::CastRay({{0, 0, 0}, {0, 0, -1}}, Physics::AllLayers));
    // A ray with no direction hits nothing.
    EXPECT_FALSE(Physics::CastRay({{0, 0, 0}, {0, 0, 0}}, Physics::AllLayers));
    // A long direction still measures distance in world units; a far origin still reaches.
    auto scaled = Physics::CastRay({{0, 0, 0}, {0, 0, 40}}, Physics::AllLayers);
    ASSERT_TRUE(scaled);
    // Still 5.5 with a direction 40 long: the distance is not a fraction of the direction's
    // length, which would be about 0.14.
    EXPECT_NEAR(scaled->distance, 5.5f, 1e-3f);
    auto far = Physics::CastRay({{0, 0, -5000}, {0, 0, 1}}, Physics::AllLayers);
    ASSERT_TRUE(far);
    EXPECT_NEAR(far->distance, 5005.5f, 0.01f);
}

TEST_F(PhysicsTest, RaysSeeChangesSinceTheLastStepToLayersAndActivity) {
    auto& wall = BoxAt("Wall", 6, 0);
    Frames(1);
    // No frame runs between these changes and the rays that follow, so the rays must read the
    // layer and active state as they are now.
    wall.SetLayer(1);
    EXPECT_FALSE(Physics::CastRay(forward, Bit(0)));
    EXPECT_TRUE(Physics::CastRay(forward, Bit(1)));
    wall.SetActive(false);
    EXPECT_FALSE(Physics::CastRay(forward, Physics::AllLayers));
    wall.SetActive(true);
    Frames(1);
    EXPECT_TRUE(Physics::CastRay(forward, Physics::AllLayers));
}

TEST_F(PhysicsTest, ColliderIsHitFromItsCreationBeforeAnyStep) {
    auto& ball = Create("Ball");
    ball.Transform().SetPosition({0, 0, 4});
    ball.Add<SphereCollider>();
    EXPECT_EQ(HitName(Physics::CastRay(forward, Physics::AllLayers)), "Ball");
}

// Trigger spheres (a soldier's kind of collider) sit in a grid apart from Bullet's broadphase; rays see
// them all the same, by the same rules.
TEST_F(PhysicsTest, RaysSeeTriggerSpheres) {
    auto sphere = [&](const std::string& name, float z, int layer) -> SceneObject& {
        auto& object = Create(name);
        object.SetLayer(layer);
        object.Transform().SetPosition({0, 0, z});
        object.Add<SphereCollider>().SetTrigger(true);
        return object;
    };
    auto& soldier = sphere("Soldier", 3, 1);
    BoxAt("Wall", 6, 0);
    Frames(1);
    auto hit = Physics::CastRay(forward, Physics::AllLayers);
    ASSERT_EQ(HitName(hit), "Soldier");
    // The sphere's centre is at 3 and its radius is 0.5, so its near side is at 2.5. That is why
    // the limit of 2.4 below misses it.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
    EXPECT_EQ(HitName(Physics::CastRay(forward, Bit(0))), "Wall");
    EXPECT_EQ(HitName(Physics::CastRay(forward, Bit(1), 2.4f)), "");
    Physics::SetRaysHitTriggers(false);
    EXPECT_EQ(HitName(Physics::CastRay(forward, Physics::AllLayers)), "Wall");
    // Turned back on because the checks below look for trigger spheres again.
    Physics::SetRaysHitTriggers(true);

    // Seen from its creation, before any step; out of sight as soon as it is off or on another layer.
    auto& newcomer = sphere("Newcomer", 1.5f, 1);
    EXPECT_EQ(HitName(Physics::CastRay(forward, Bit(1))), "Newcomer");
    newcomer.SetActive(false);
    EXPECT_EQ(HitName(Physics::CastRay(forward, Bit(1))), "Soldier");
    soldier.SetLayer(2);
    EXPECT_EQ(HitName(Physics::CastRay(forward, Bit(1))), "");
    // Moved, it is where the last step put it until the next step.
    soldier.Transform().SetPosition({0, 0, 20});
    // The limit of 5 tells the two places apart: the near side is at 2.5 before the step and at
    // 19.5 after it, where only the unlimited ray reaches.
    EXPECT_EQ(HitName(Physics::CastRay(forward, Bit(2), 5)), "Soldier");
    Frames(1);
    EXPECT_EQ(HitName(Physics::CastRay(forward, Bit(2), 5)), "");
    EXPECT_EQ(HitName(Physics::CastRay(forward, Bit(2))), "Soldier");
}

TEST_F(PhysicsTest, DestroyedColliderIsNeverHit) {
    Scenes::Destroy(BoxAt("Wall", 6, 0));
    // Checked both before and after a frame, so a destroyed collider must be out of reach at once
    // and stay so.
    EXPECT_FALSE(Physics::CastRay(forward, Physics::AllLayers));
    Frames(1);
    EXPECT_FALSE(Physics::CastRay(forward, Physics::AllLayers));
}

}  // namespace
