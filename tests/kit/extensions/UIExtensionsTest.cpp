/*
 * Places canvases in a simulated world and checks the largest sort order found among them,
 * starting from 0 and leaving out inactive objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/extensions/UIExtensions.h"
#include "platform/ui/Canvas.h"
#include "tests/support/WorldTest.h"

using namespace ZeltoGameKit::Extensions;

namespace {

class UIExtensionsTest : public Testing::WorldTest {
protected:
    Platform::SceneObject& AddCanvas(int sortOrder) {
        auto& object = Create("Canvas");
        object.Add<Platform::Canvas>().SetSortOrder(sortOrder);
        return object;
    }
};

TEST_F(UIExtensionsTest, TheLargestSortOrderFoldsFromZero) {
    struct Case {
        std::vector<int> sortOrders;
        int expected;
    };
    // The fold starts at 0, so {-5, -1} gives 0 and not -1; {3, 12} and {12, 3} show that creation
    // order does not matter.
    const Case cases[] = {{{}, 0}, {{-5, -1}, 0}, {{3, 12}, 12}, {{12, 3}, 12}, {{-2, 4}, 4}};
    for (const auto& test : cases) {
        std::vector<Platform::SceneObject*> created;
        for (int order : test.sortOrders) created.push_back(&AddCanvas(order));
        EXPECT_EQ(UIExtensions::GetLargerSortOrderInScene(*this), test.expected);
        // The cases share one world, so canvases must be gone before the next case; a leftover 12
        // would hide the 4 expected from {-2, 4}.
        for (auto* object : created) world.Destroy(*object);
        Frames(1);
    }
}

TEST_F(UIExtensionsTest, CanvasesOnInactiveObjectsDoNotCount) {
    AddCanvas(2);
    // Its 40 would win if inactive objects counted.
    AddCanvas(40).SetActive(false);
    EXPECT_EQ(UIExtensions::GetLargerSortOrderInScene(0), 2);
}

}  // namespace
