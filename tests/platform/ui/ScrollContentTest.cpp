#include "platform/input/Pointer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace Platform;

namespace {

// A 600 x 400 viewport centred on a 1080 x 1920 screen (y 760 to 1160) holding a content of five rows,
// 100 high with 10 between them.
class ScrollContentTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& canvas = MakeCanvas();
        RectangleTransform& viewport = MakeElement(canvas, {.sizeDelta = {600, 400}}, "Viewport");
        viewport.Object().Add<Image>();
        content = &MakeElement(
            viewport.Object(),
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 0}}, "Content");
        scroll = &content->Object().Add<ScrollContent>();
        scroll->SetSpacing(10);
        for (int i = 0; i < 5; ++i) {
            auto& row = MakeElement(content->Object(),
                                    {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .sizeDelta = {0, 100}}, "Row");
            row.Object().Add<Image>();
            rows.push_back(&row);
        }
        Frames();
    }
    RectangleTransform* content = nullptr;
    ScrollContent* scroll = nullptr;
    std::vector<RectangleTransform*> rows;
};

TEST_F(ScrollContentTest, RowsStackFromTheTopAndTheContentFitsThem) {
    for (int i = 0; i < 5; ++i) ExpectRect(rows[i]->WorldRect(), {240, 1060.0f - 110 * i, 600, 100});
    EXPECT_EQ(content->LocalRect().height, 540);
    // A hidden row leaves no gap.
    rows[1]->Object().SetActive(false);
    Frames();
    ExpectRect(rows[2]->WorldRect(), {240, 950, 600, 100});
    EXPECT_EQ(content->LocalRect().height, 430);
}

TEST_F(ScrollContentTest, TheOffsetMovesTheRowsAndDragsStayWithinTheContent) {
    scroll->SetScrollOffset(220);
    Frames();
    ExpectRect(rows[2]->WorldRect(), {240, 1060, 600, 100});
    Pointer::Press({540, 900});
    Frames();
    Pointer::MoveTo({540, 2000});
    Frames();
    // The content ends 540 high in a 400 viewport: it scrolls up 140 at most, and down to 0.
    EXPECT_EQ(scroll->ScrollOffset(), 140);
    Pointer::MoveTo({540, 0});
    Frames();
    EXPECT_EQ(scroll->ScrollOffset(), 0);
    Pointer::Release({540, 0});
    Frames();
}

TEST_F(ScrollContentTest, RowsOutsideTheViewportTakeNoPress) {
    auto& ui = world.Service<UiSystem>();
    EXPECT_EQ(ui.GraphicAt({540, 1100}).Get(), rows[0]->Get<Image>().Get());
    // The last row lies at y 620 to 720, below the viewport's bottom at 760: the viewport is not there
    // either.
    EXPECT_FALSE(ui.GraphicAt({540, 700}));
}

}  // namespace
