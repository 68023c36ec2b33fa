#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/extensions/ObjectExtensions.h"
#include "platform/core/Scenes.h"
#include "tests/support/WorldTest.h"

using namespace ZeltoGameKit::Extensions;

namespace {

// Runs all four operations on `value` and tells which lambdas ran: "t" for trueLambda, "f" for falseLambda.
template <class T>
std::string Branches(const T& value) {
    std::string ran;
    auto onTrue = [&] { ran += "t"; };
    auto onFalse = [&] { ran += "f"; };
    ObjectExtensions::NotNull(value, onTrue);
    ran += "|";
    ObjectExtensions::NotNullOrElse(value, onTrue, onFalse);
    ran += "|";
    ObjectExtensions::Null(value, onTrue);
    ran += "|";
    ObjectExtensions::NullOrElse(value, onTrue, onFalse);
    return ran;
}

class ObjectExtensionsTest : public Testing::WorldTest {};

TEST_F(ObjectExtensionsTest, PresentAndMissingReferences) {
    const std::string present = "t|t||f";
    const std::string missing = "|f|t|t";
    int target = 0;
    EXPECT_EQ(Branches(&target), present);
    EXPECT_EQ(Branches(static_cast<int*>(nullptr)), missing);
    EXPECT_EQ(Branches(std::make_shared<int>(0)), present);
    EXPECT_EQ(Branches(std::shared_ptr<int>()), missing);

    EXPECT_EQ(Branches(Platform::Ref<Platform::SceneObject>()), missing);
    auto& object = Create();
    Platform::Ref<Platform::SceneObject> ref = object.Self();
    EXPECT_EQ(Branches(ref), present);
    Platform::Scenes::Destroy(object);
    Frames(1);
    // The reference was set, so it still counts as present; its destroyed target stays out of reach.
    EXPECT_EQ(Branches(ref), present);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
