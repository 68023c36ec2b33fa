/*
 * Checks how plain values and references become Options, by a condition with When or by a null
 * test with NoneIfNull. The null test asks whether a reference was ever set, not what it points
 * to, so the world fixture destroys an object and checks that its Ref still counts as present.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/extensions/OptionObjectExtensions.h"
#include "platform/core/Scenes.h"
#include "tests/support/WorldTest.h"

using namespace ZeltoGameKit::Core;
using namespace ZeltoGameKit::Extensions;

namespace {

TEST(OptionObjectExtensionsTest, WhenCallsThePredicateExactlyOnce) {
    int calls = 0;
    auto positive = [&](int value) {
        ++calls;
        return value > 0;
    };
    EXPECT_EQ(OptionObjectExtensions::When(4, positive), 4);
    EXPECT_TRUE(OptionObjectExtensions::When(-4, positive).IsNone());
    // One call for the accepted 4 and one for the rejected -4.
    EXPECT_EQ(calls, 2);
    // The condition may also be a ready bool in place of a predicate.
    EXPECT_EQ(OptionObjectExtensions::When(std::string("a"), true), std::string("a"));
    EXPECT_TRUE(OptionObjectExtensions::When(std::string("a"), false).IsNone());
}

TEST(OptionObjectExtensionsTest, NoneIfNullLooksAtTheReferenceOnly) {
    EXPECT_TRUE(OptionObjectExtensions::NoneIfNull(std::shared_ptr<int>()).IsNone());
    int* nothing = nullptr;
    EXPECT_TRUE(OptionObjectExtensions::NoneIfNull(nothing).IsNone());
    auto zero = std::make_shared<int>(0);
    // The pointer is set, so the 0 it points to does not matter; comparing shared_ptrs also shows
    // that the same object came back.
    EXPECT_EQ(OptionObjectExtensions::NoneIfNull(zero), zero);
    // A plain int cannot be null, so 0 is kept as a value.
    EXPECT_EQ(OptionObjectExtensions::NoneIfNull(0), 0);
}

// A separate suite for the test that needs a world, as googletest does not allow TEST and TEST_F
// under one suite name.
class OptionObjectExtensionsWorldTest : public Testing::WorldTest {};

TEST_F(OptionObjectExtensionsWorldTest, ARefThatWasSetIsPresentEvenOnceItsObjectIsDestroyed) {
    EXPECT_TRUE(OptionObjectExtensions::NoneIfNull(Platform::Ref<Platform::SceneObject>()).IsNone());
    auto& object = Create();
    Platform::Ref<Platform::SceneObject> ref = object.Self();
    EXPECT_FALSE(OptionObjectExtensions::NoneIfNull(ref).IsNone());
    Platform::Scenes::Destroy(object);
    Frames(1);
    auto kept = OptionObjectExtensions::NoneIfNull(ref);
    ASSERT_FALSE(kept.IsNone());
    // Nothing can be called on the destroyed object through the kept reference.
    EXPECT_EQ(kept.Content().Get(), nullptr);
    // The Option is Some while its content tests false, so a caller has to check the Ref as well
    // before using the object.
    EXPECT_FALSE(kept.Content());
    EXPECT_EQ(kept.ToString(), "Some(<null>)");
}

}  // namespace
