/*
 * Drives a slider first through its setters and then through a simulated pointer, and watches the
 * value, the fill image and the change events. The fixture records each announced value in a list,
 * so a test can check which calls were announced as well as where the value ended.
 */
#include "platform/input/Pointer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace Platform;

namespace {

// A 400-unit slider from 0 to 10 centred on a 1080 x 1920 screen (x 340 to 740), its fill a child image.
class SliderTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& canvas = MakeCanvas();
        RectangleTransform& rect = MakeElement(canvas, {.sizeDelta = {400, 40}}, "Slider");
        rect.Object().Add<Image>();
        slider = &rect.Object().Add<Slider>();
        fill = &MakeElement(rect.Object(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                            "Fill")
                    .Object()
                    .Add<Image>();
        slider->SetRange(0, 10);
        slider->SetFillImage(fill->Self<Image>());
        slider->OnValueChanged.AddListener([this](float value) { changes.push_back(value); });
    }
    Slider* slider = nullptr;
    Image* fill = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedShownByTheFillAndAnnouncedOnlyWhenTheyChange) {
    slider->SetValue(2.5f);
    EXPECT_EQ(fill->FillAmount(), 0.25f);
    slider->SetValue(2.5f);
    slider->SetValue(14);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(fill->FillAmount(), 1);
    slider->SetValue(-3);
    // The repeated 2.5 adds no entry, and 14 and -3 are announced as the clamped 10 and 0.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 10, 0}));
    // An empty range pins the value to its only point, and the normalised value is 0 instead of a
    // division by zero.
    slider->SetRange(4, 4);
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(slider->NormalizedValue(), 0);
}

TEST_F(SliderTest, DraggingAcrossItSetsTheValueFromThePointersX) {
    // 100 units from the left end of 400 is a quarter of the range, hence 2.5.
    Pointer::Press({440, 960});
    Frames();
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    // y 900 is below the slider, which spans 940 to 980: once pressed, only x matters.
    Pointer::MoveTo({640, 900});
    Frames();
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    // Dragging beyond its ends holds it at the range's ends.
    Pointer::MoveTo({1000, 900});
    Frames();
    EXPECT_EQ(slider->Value(), 10);
    Pointer::Release({1000, 900});
    Frames();
    // After the release, passing over the left end must not pull the value to 0.
    Pointer::MoveTo({340, 960});
    Frames();
    EXPECT_EQ(slider->Value(), 10);

    slider->SetInteractable(false);
    Pointer::Press({440, 960});
    Frames();
    EXPECT_EQ(slider->Value(), 10);
}

}  // namespace
