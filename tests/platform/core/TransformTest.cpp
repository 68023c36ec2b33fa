#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Scenes.h"
#include "platform/core/TransformHandle.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class TransformTest : public Testing::WorldTest {};

// A three-level chain read back in world space, with and without keeping the world pose on parenting.
TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (bool keepWorldPose : {false, true}) {
        SCOPED_TRACE(keepWorldPose ? "keep world pose" : "keep local pose");
        auto& root = Create("Root");
        auto& middle = Create("Middle");
        auto& leaf = Create("Leaf");
        root.Transform().SetLocalPosition({10, 0, 0});
        root.Transform().SetLocalRotation(quarterTurn);
        root.Transform().SetLocalScale(glm::vec3(2));
        middle.Transform().SetLocalPosition({0, 0, 1});
        leaf.Transform().SetLocalPosition({1, 0, 0});
        middle.Transform().SetParent(root.TransformRef(), keepWorldPose);
        leaf.Transform().SetParent(middle.TransformRef(), keepWorldPose);

        if (keepWorldPose) {
            EXPECT_TRUE(Near(leaf.Transform().Position(), {1, 0, 0}));
            EXPECT_TRUE(Near(middle.Transform().Position(), {0, 0, 1}));
            EXPECT_TRUE(Near(leaf.Transform().LossyScale(), glm::vec3(1)));
        } else {
            // Root's +z turns to +x and doubles: middle at 10 + 2, leaf one doubled -z further.
            EXPECT_TRUE(Near(middle.Transform().Position(), {12, 0, 0}));
            EXPECT_TRUE(Near(leaf.Transform().Position(), {12, 0, -2}));
            EXPECT_TRUE(Near(leaf.Transform().Forward(), {1, 0, 0}));
            EXPECT_TRUE(Near(leaf.Transform().LossyScale(), glm::vec3(2)));
        }
        glm::vec3 world = leaf.Transform().TransformPoint({0, 1, 0});
        EXPECT_TRUE(Near(leaf.Transform().InverseTransformPoint(world), {0, 1, 0}));
        leaf.Transform().SetPosition({3, 4, 5});
        leaf.Transform().SetRotation(quarterTurn);
        EXPECT_TRUE(Near(leaf.Transform().Position(), {3, 4, 5}));
        EXPECT_TRUE(Near(leaf.Transform().Forward(), {1, 0, 0}));
        leaf.Transform().SetParent({}, true);
        EXPECT_FALSE(leaf.Transform().HasParent());
        EXPECT_TRUE(Near(leaf.Transform().LocalPosition(), {3, 4, 5}));
        Scenes::Destroy(root);
        Scenes::Destroy(leaf);
        Frames(1);
    }
}

// A transform made where another was freed starts afresh, and a child that outlives its parent reads as
// a root, not as the child of whatever takes the parent's place.
TEST_F(TransformTest, AFreedTransformLeavesNothingBehind) {
    auto parent = std::make_shared<SceneObject>("Parent");
    auto child = std::make_shared<SceneObject>("Child");
    parent->Transform().SetLocalPosition({5, 0, 0});
    parent->Transform().SetLocalScale(glm::vec3(3));
    child->Transform().SetParent(parent->TransformRef(), false);
    child->Transform().SetLocalPosition({1, 0, 0});
    ASSERT_TRUE(Near(child->Transform().Position(), {8, 0, 0}));

    parent.reset();
    EXPECT_FALSE(child->Transform().HasParent());
    EXPECT_FALSE(child->Transform().Parent());
    auto successor = std::make_shared<SceneObject>("Successor");
    EXPECT_TRUE(Near(successor->Transform().LocalPosition(), {0, 0, 0}));
    EXPECT_TRUE(Near(successor->Transform().LossyScale(), glm::vec3(1)));
    EXPECT_FALSE(successor->Transform().HasParent());
    successor->Transform().SetLocalPosition({100, 0, 0});
    EXPECT_TRUE(Near(child->Transform().Position(), {1, 0, 0}));
}

TEST_F(TransformTest, ChangesAreSeenThroughAncestorsAndSubtreeVersions) {
    auto& root = Create("Root");
    auto& child = Create("Child");
    child.Transform().SetParent(root.TransformRef());
    std::uint64_t seen = Transform::ChangeCount();
    std::uint32_t rootVersion = root.Transform().SubtreeVersion();
    EXPECT_FALSE(child.Transform().ChangedSince(seen));
    root.Transform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(child.Transform().ChangedSince(seen)) << "a parent's move moves the child";
    EXPECT_FALSE(Create("Other").Transform().ChangedSince(seen));

    Create("Grandchild").Transform().SetParent(child.TransformRef());
    EXPECT_NE(root.Transform().SubtreeVersion(), rootVersion);
}

// A handle reads its transform and writes the values the transform reads back, until the transform's
// object goes: then it reads as empty, even once a new transform has taken the freed slot (which starts
// afresh), as does a Ref to the transform.
TEST_F(TransformTest, AHandleAndARefExpireWithTheObjectThoughItsSlotIsTakenAgain) {
    auto object = std::make_shared<SceneObject>("Limb");
    TransformHandle handle(object->Transform());
    Ref<Transform> ref = object->TransformRef();
    ASSERT_EQ(handle.Get(), &object->Transform());
    ASSERT_EQ(ref.Get(), &object->Transform());
    handle.Slot().Position() = {1, 2, 3};
    EXPECT_EQ(object->Transform().LocalPosition(), glm::vec3(1, 2, 3));
    std::uint64_t seen = Transform::ChangeCount();
    handle.Slot().Changed();
    EXPECT_TRUE(object->Transform().ChangedSince(seen));

    object.reset();
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(ref);
    auto successor = std::make_shared<SceneObject>("Successor");  // takes the freed slot, last freed first
    EXPECT_EQ(successor->Transform().StoreSlot().chunk, handle.Slot().chunk);
    EXPECT_EQ(successor->Transform().StoreSlot().index, handle.Slot().index);
    EXPECT_FALSE(handle);
    EXPECT_EQ(successor->Transform().LocalPosition(), glm::vec3(0));
    EXPECT_FALSE(successor->Transform().ChangedSince(0));
    EXPECT_TRUE(TransformHandle(successor->Transform()));
}

}  // namespace
