/*
 * Checks where anchored rectangles end up in screen pixels. A table of layouts is run row by row,
 * each on its own canvas, comparing the world rectangle, the hit test and the transform's
 * position. The remaining tests change something after the layout is built (the screen size, the
 * parent, the local position, the safe area) and read the rectangle again. Canvases and elements
 * come from the fixture's helpers, and the expected numbers follow from the screen size in force
 * at the time of each read.
 */
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/SafeArea.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace Platform;

namespace {

class RectangleTransformTest : public Testing::UiTest {};

struct LayoutCase {
    const char* name;
    glm::vec2 screen;
    // 0 scales by the width ratio, 1 by the height ratio, and values between mix the logarithms.
    // On 1920 x 1080 the ratios are 1.7778 and 0.5625; their product is 1, so 0.5 gives a scale of
    // exactly 1 and the element keeps its 200 x 100.
    float match;
    Testing::Layout layout;
    // Lower-left corner and size in pixels, y counted upwards. In the corner case the anchor is
    // (1080, 1920), the offset puts the pivot at (1060, 1880), and as the pivot is the top right
    // corner, the rectangle starts at (860, 1780).
    Rect expected;
};

// The canvas lays out at 1080 x 1920 reference units and is scaled to the screen.
const LayoutCase LayoutCases[] = {
    {"centred at the reference size",
     {1080, 1920},
     0,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
     {440, 910, 200, 100}},
    {"half the reference size scales by half",
     {540, 960},
     0,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
     {220, 455, 100, 50}},
    {"stretched with insets",
     {540, 960},
     0,
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}},
     {25, 25, 490, 910}},
    {"corner pivot offset inward",
     {1080, 1920},
     0,
     {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -40}},
     {860, 1780, 200, 100}},
    {"bottom strip", {1080, 1920}, 0, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 30}}, {0, 30, 1080, 100}},
    {"wide screen matching width",
     {1920, 1080},
     0,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
     {782.22f, 451.11f, 355.56f, 177.78f}},
    {"wide screen matching height",
     {1920, 1080},
     1,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
     {903.75f, 511.875f, 112.5f, 56.25f}},
    {"wide screen halfway blends logarithmically",
     {1920, 1080},
     0.5f,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
     {860, 490, 200, 100}},
};

TEST_F(RectangleTransformTest, AnchorsPivotAndScalerPlaceElementsInScreenPixels) {
    for (const LayoutCase& test : LayoutCases) {
        SCOPED_TRACE(test.name);
        ScreenInfo::SetSize(test.screen);
        SceneObject& canvas = MakeCanvas(0, test.match);
        RectangleTransform& element = MakeElement(canvas, test.layout);
        ExpectRect(element.WorldRect(), test.expected);
        Rect rect = element.WorldRect();
        // Both corners count as inside, while half a pixel further right is already outside.
        EXPECT_TRUE(element.ContainsScreenPoint(rect.Min()));
        EXPECT_TRUE(element.ContainsScreenPoint(rect.Max()));
        EXPECT_FALSE(element.ContainsScreenPoint(rect.Max() + glm::vec2(0.5f, 0)));
        // The transform sits at the pivot, in pixels: a pointer's position can be compared with it.
        glm::vec2 pivot = rect.Min() + rect.Size() * test.layout.pivot;
        EXPECT_NEAR(element.Transform().Position().x, pivot.x, 0.01f);
        EXPECT_NEAR(element.Transform().Position().y, pivot.y, 0.01f);
    }
}

TEST_F(RectangleTransformTest, ChildrenLayOutInTheirParentAndFollowTheScreen) {
    SceneObject& canvas = MakeCanvas();
    RectangleTransform& panel = MakeElement(canvas, {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 100}});
    RectangleTransform& title =
        MakeElement(panel.Object(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {100, 50}, {0, 0}});
    RectangleTransform& corner = MakeElement(canvas, {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}});
    // The panel spans 100 to 500 on both axes, so the title hangs from the middle of its top edge
    // at (300, 500).
    ExpectRect(title.WorldRect(), {250, 450, 100, 50});
    ExpectRect(corner.WorldRect(), {980, 1820, 100, 100});
    // A new screen size shows at once, with no frame in between.
    ScreenInfo::SetSize({540, 1920});
    // The width halves, so the scale is 0.5 and the canvas becomes 1080 x 3840 units. The corner
    // element starts at (980, 3740) units, which is (490, 1870) pixels.
    ExpectRect(corner.WorldRect(), {490, 1870, 50, 50});
    ExpectRect(title.WorldRect(), {125, 225, 50, 25});
}

// What an element lays out in is read again after its hierarchy changes: a new parent, a canvas added.
TEST_F(RectangleTransformTest, AnElementLaysOutInTheParentItHasNow) {
    SceneObject& canvas = MakeCanvas();
    RectangleTransform& left = MakeElement(canvas, {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {0, 0}});
    RectangleTransform& right = MakeElement(canvas, {{1, 0}, {1, 0}, {1, 0}, {200, 200}, {0, 0}});
    RectangleTransform& badge = MakeElement(left.Object(), {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}});
    ExpectRect(badge.WorldRect(), {350, 350, 50, 50});
    // The anchors stay as they were and now refer to the new parent, which spans x 880 to 1080 and
    // y 0 to 200. The badge's top right corner therefore lands on (1080, 200).
    badge.Transform().SetParent(right.Transform().Self(), false);
    ExpectRect(badge.WorldRect(), {1030, 150, 50, 50});
    badge.Transform().SetParent({}, false);
    badge.Object().Add<Canvas>().SetRenderMode(CanvasRenderMode::WorldSpace);
    // A local rectangle is measured from the pivot. With the pivot at the top right corner, all of
    // it lies at negative coordinates.
    ExpectRect(badge.LocalRect(), {-50, -50, 50, 50});
}

TEST_F(RectangleTransformTest, AMoveOfTheTransformBecomesTheAnchoredPosition) {
    SceneObject& canvas = MakeCanvas();
    RectangleTransform& pointer = MakeElement(canvas, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {20, 20}, {-100, 50}});
    glm::vec3 local = pointer.Transform().LocalPosition();
    // What an animation does: it writes the transform's local position, here with a depth too.
    pointer.Transform().SetLocalPosition(local + glm::vec3(-30, 10, 5));
    EXPECT_EQ(pointer.AnchoredPosition(), glm::vec2(-130, 60));
    // The anchor is at (1080, 0), so the pivot is now at (950, 60) and the 20-unit square starts
    // 10 below and left of that.
    ExpectRect(pointer.WorldRect(), {940, 50, 20, 20});
    EXPECT_EQ(pointer.Transform().LocalPosition().z, 5);
    // The moved element keeps its place from its anchor when the screen changes.
    ScreenInfo::SetSize({2160, 3840});
    Frames();
    // At scale 2 the anchored position (-130, 60) becomes 260 and 120 pixels from the corner, and
    // half the doubled size is another 20.
    ExpectRect(pointer.WorldRect(), {2160 - 2 * 140, 2 * 50, 40, 40});
    pointer.SetAnchoredPosition({0, 0});
    ExpectRect(pointer.WorldRect(), {2160 - 20, -20, 40, 40});
}

TEST_F(RectangleTransformTest, ASafeAreaPanelCoversTheSafeArea) {
    ScreenInfo::SetSize({1000, 2000});
    ScreenInfo::SetSafeArea({0, 100, 1000, 1800});
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = Create("Panel");
    panel.Transform().SetParent(canvas.TransformRef(), false);
    auto& rect = panel.Add<RectangleTransform>();
    // With no size delta the rectangle is exactly the span between its anchors, so moving the
    // anchors alone can fit it.
    rect.SetSizeDelta({0, 0});
    panel.Add<SafeArea>();
    // The anchors are set as soon as the component is added, without a frame. They are fractions
    // of the screen: 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95.
    EXPECT_NEAR(rect.AnchorMin().y, 0.05f, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().y, 0.95f, 1e-6f);
    EXPECT_EQ(rect.AnchorMin().x, 0);
    EXPECT_EQ(rect.AnchorMax().x, 1);
    ExpectRect(rect.WorldRect(), {0, 100, 1000, 1800});
    // Fitted once: a later change of the safe area is not followed.
    ScreenInfo::SetSafeArea({0, 0, 1000, 2000});
    Frames();
    EXPECT_NEAR(rect.AnchorMin().y, 0.05f, 1e-6f);

    Create("Bare").Add<SafeArea>();
    EXPECT_TRUE(log.ExpectError("SafeArea on 'Bare' has no RectangleTransform"));
}

}  // namespace
