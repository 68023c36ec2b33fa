/*
 * Shared fixture for the UI tests: it fixes the screen size, then builds canvases and elements in
 * the test world from plain layout values. A test makes a canvas first, hangs elements under it or
 * under each other, and compares their rectangles with a small tolerance.
 */
#pragma once

#include "platform/input/ScreenInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectangleTransform.h"
#include "tests/support/WorldTest.h"

namespace Testing {

// The layout of an element made by UiTest::MakeElement.
struct Layout {
    // Where both anchors coincide, the size delta is the size itself; where they are apart, it is
    // added to the span between them. The defaults give a centred 100 x 100 element.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100};
    glm::vec2 anchoredPosition{0};
};

// A headless world with a screen of a chosen size and helpers that build canvases and their elements.
class UiTest : public WorldTest {
protected:
    void SetUp() override { Platform::ScreenInfo::SetSize({1080, 1920}); }
    void TearDown() override {
        // The screen size is static and would otherwise carry over into the next test.
        Platform::ScreenInfo::Reset();
        WorldTest::TearDown();
    }

    Platform::SceneObject& MakeCanvas(int sortOrder = 0, float match = 0) {
        Platform::SceneObject& object = Create("Canvas");
        object.Add<Platform::CanvasScaler>().SetMatchWidthOrHeight(match);
        object.Add<Platform::Canvas>().SetSortOrder(sortOrder);
        return object;
    }
    Platform::RectangleTransform& MakeElement(Platform::SceneObject& parent, const Layout& layout,
                                              const std::string& name = "Element") {
        Platform::SceneObject& object = Create(name);
        object.Transform().SetParent(parent.TransformRef(), false);
        auto& rect = object.Add<Platform::RectangleTransform>();
        rect.SetAnchorMin(layout.anchorMin);
        rect.SetAnchorMax(layout.anchorMax);
        rect.SetPivot(layout.pivot);
        rect.SetSizeDelta(layout.sizeDelta);
        rect.SetAnchoredPosition(layout.anchoredPosition);
        return rect;
    }
};

}  // namespace Testing

// The tolerance of 0.01 pixel lets expected values be written rounded, such as 782.22 for
// 782.2222.
inline void ExpectRect(const Platform::Rect& actual, const Platform::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}
