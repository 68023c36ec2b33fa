/*
 * Moves colliders into a trigger and checks which objects are destroyed. SetUp builds the trigger
 * with a layer mask, Entering makes objects away from it, and each test runs one frame before
 * moving them to the origin and one after.
 */
#include <gtest/gtest.h>

#include "game/soldiers/TriggerRemover.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/match/MatchFixture.h"

namespace {

class TriggerRemoverTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        auto& remover = Create("Remover");
        remover.Add<Platform::BoxCollider>().SetTrigger(true);
        // The mask has one bit per layer, so layers 5 and 8 give 32 + 256 = 288, and layer 6 (64)
        // is not in it.
        data.Set(remover.Add<TriggerRemover>(), "_toBeRemoved", (1u << 5) | (1u << 8));
    }
    // An object on `layer` that walks into the trigger on the next frame.
    Platform::SceneObject& Entering(int layer, Platform::SceneObject* parent = nullptr) {
        auto& object = Create("Entering");
        object.SetLayer(layer);
        // Starts away from the trigger, so that contact begins only when a test moves it.
        object.Transform().SetPosition({0, 0, 10});
        if (parent) object.Transform().SetParent(parent->Transform().Self());
        object.Add<Platform::BoxCollider>();
        return object;
    }

    Testing::TestData data;
};

TEST_F(TriggerRemoverTest, DestroysObjectsOfTheMaskedLayersOnly) {
    // Handles are kept instead of references because they turn false once their object is
    // destroyed.
    auto kept = Entering(6).Self();
    auto removed = Entering(5).Self();
    auto alsoRemoved = Entering(8).Self();
    Frames();
    for (auto& object : {kept, removed, alsoRemoved}) object->Transform().SetPosition({0, 0, 0});
    Frames();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(removed);
    EXPECT_FALSE(alsoRemoved);
}

TEST_F(TriggerRemoverTest, DestroysTheCollidersObjectNotItsRoot) {
    auto& root = Create("Root");
    root.Transform().SetPosition({0, 0, 10});
    auto child = Entering(5, &root).Self();
    Frames();
    // Only the root is moved, and it carries the child's collider into the trigger.
    root.Transform().SetPosition({0, 0, 0});
    Frames();
    EXPECT_FALSE(child);
    EXPECT_TRUE(root.Self());
}

}  // namespace
