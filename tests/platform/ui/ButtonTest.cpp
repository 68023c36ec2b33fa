/*
 * Plays pointer presses and releases at screen positions against buttons on test canvases and
 * checks the clicks, the tint and whether a button takes input. The fixture sets up one canvas
 * with one button, and MakeButton hooks each button it makes to a shared list of clicks. Pointer
 * calls are followed by Frames, which lets the UI act on them, before a test looks at the result.
 */
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace Platform;

namespace {

// A 200 x 100 button centred on a 1080 x 1920 screen: x 440 to 640, y 910 to 1010.
class ButtonTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas();
        button = &MakeButton(*canvas);
    }
    // The Image gives the button a graphic for the pointer to hit and for the tint to colour. The
    // listener keeps a reference to the component itself, so clicks tells which button fired as
    // well as how often.
    Button& MakeButton(SceneObject& parent, glm::vec2 size = {200, 100}) {
        RectangleTransform& rect = MakeElement(parent, {.sizeDelta = size}, "Button");
        rect.Object().Add<Image>();
        auto& made = rect.Object().Add<Button>();
        made.OnClick.AddListener([&made, this] { clicks.push_back(&made); });
        return made;
    }
    // The press and the release fall in separate frames; different points for the two make a drag.
    void Tap(glm::vec2 down, glm::vec2 up) {
        Pointer::Press(down);
        Frames();
        Pointer::Release(up);
        Frames();
    }

    SceneObject* canvas = nullptr;
    Button* button = nullptr;
    std::vector<Button*> clicks;
};

// The centre of the button. Outside is at the same height but at x = 300, left of the button's
// edge at 440.
const glm::vec2 Inside{540, 960};
const glm::vec2 Outside{300, 960};

TEST_F(ButtonTest, ClicksOnAReleaseInsideAfterAPressInside) {
    struct Case {
        const char* name;
        glm::vec2 down, up;
        bool interactable, groupInteractable;
        std::size_t clicks;
    };
    // The first release is at (639, 1009), one unit inside the corner at (640, 1010), so it also
    // checks the extent of the button.
    const Case cases[] = {
        {"inside, then inside", Inside, Inside + glm::vec2(99, 49), true, true, 1},
        {"inside, then dragged out", Inside, Outside, true, true, 0},
        {"outside, then dragged in", Outside, Inside, true, true, 0},
        {"not interactable", Inside, Inside, false, true, 0},
        {"below a group without input", Inside, Inside, true, false, 0},
    };
    auto& group = canvas->Add<InputGroup>();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        clicks.clear();
        // Both switches are set in every case, so nothing carries over from the case before.
        button->SetInteractable(test.interactable);
        group.SetInteractable(test.groupInteractable);
        Tap(test.down, test.up);
        EXPECT_EQ(clicks.size(), test.clicks);
    }
}

TEST_F(ButtonTest, APressOnAChildLabelOrInTheSameFrameAsItsReleaseClicks) {
    // The caption is as large as the button and lies on it, so the press meets the label first and
    // has to reach the button through its parent.
    RectangleTransform& caption = MakeElement(button->Object(), {.sizeDelta = {200, 100}}, "Caption");
    caption.Object().Add<TextLabel>().SetText("START");
    Tap(Inside, Inside);
    EXPECT_EQ(clicks.size(), 1u);
    // No frame runs between the two calls, so the UI finds the press and the release together and
    // must still count a click.
    Pointer::Press(Inside);
    Pointer::Release(Inside);
    Frames();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, OnlyTheTopmostGraphicUnderThePointerTakesThePress) {
    SceneObject& overlay = MakeCanvas(5);
    // This one spans x 490 to 590. The later taps at x = 620 miss it but are still within the
    // lower button, which ends at 640.
    Button& top = MakeButton(overlay, {100, 100});
    Tap(Inside, Inside);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], &top);
    // Beside the top button the lower one is the topmost graphic.
    Tap(Inside + glm::vec2(80, 0), Inside + glm::vec2(80, 0));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1], button);
    // A panel above blocks it, unless it lets the pointer through.
    auto& panel = MakeElement(MakeCanvas(9), {.sizeDelta = {1080, 1920}}).Object().Add<Image>();
    // The panel has no button of its own, yet as the topmost graphic it takes the press, so the
    // count stays at 2.
    Tap(Inside + glm::vec2(80, 0), Inside + glm::vec2(80, 0));
    EXPECT_EQ(clicks.size(), 2u);
    panel.SetRaycastTarget(false);
    Tap(Inside + glm::vec2(80, 0), Inside + glm::vec2(80, 0));
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(ButtonTest, ThePressedAndDisabledStatesTintTheButtonsImage) {
    auto image = button->Get<Image>();
    // A colour other than white shows that the state's tint is multiplied with the image's own
    // colour instead of replacing it.
    image->SetColor({1, 0.5f, 1, 1});
    Pointer::Press(Inside);
    Frames();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->DrawColor(), glm::vec4(1, 0.5f, 1, 1) * button->PressedColor());
    // A release outside gives no click but must still end the pressed state and its tint.
    Pointer::Release(Outside);
    Frames();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->DrawColor(), image->Color());
    // The button's own switch stays on: a group above it is enough for the disabled tint.
    canvas->Add<InputGroup>().SetInteractable(false);
    Frames();
    EXPECT_EQ(image->DrawColor(), image->Color() * button->DisabledColor());
}

// Groups elsewhere in the hierarchy leave a button alone, and a group that is gone blocks nothing.
TEST_F(ButtonTest, OnlyASwitchedOffGroupOnTheButtonOrAboveItBlocksIt) {
    SceneObject& panel = MakeElement(*canvas, {.sizeDelta = {1080, 1920}}, "Panel").Object();
    // Puts the panel between canvas and button, so that the cases can test a direct parent, a more
    // distant ancestor and a sibling.
    button->Transform().SetParent(panel.TransformRef(), false);
    SceneObject& sibling = MakeElement(panel, {}, "Sibling").Object();
    struct Case {
        const char* name;
        SceneObject* holder;
        bool takesInput;
    };
    const Case cases[] = {
        {"on the button itself", &button->Object(), false},
        {"on its parent", &panel, false},
        {"on the canvas above both", canvas, false},
        {"on a sibling beside it", &sibling, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto& group = test.holder->Add<InputGroup>();
        group.SetInteractable(false);
        // Asked without running a frame: switching a group must show in TakesInput at once. The
        // groups stay on their objects afterwards, but switched on they do not block the later
        // cases.
        EXPECT_EQ(button->TakesInput(), test.takesInput);
        group.SetInteractable(true);
        EXPECT_TRUE(button->TakesInput());
    }
    SceneObject& blocker = MakeElement(panel, {}, "Blocker").Object();
    blocker.Add<InputGroup>().SetInteractable(false);
    button->Transform().SetParent(blocker.TransformRef(), false);
    EXPECT_FALSE(button->TakesInput());
    button->Transform().SetParent(panel.TransformRef(), false);
    EXPECT_TRUE(button->TakesInput()) << "moved out from below it";
    button->Transform().SetParent(blocker.TransformRef(), false);
    blocker.Get<InputGroup>()->SetInteractable(true);
    // The button is below the blocker when that is destroyed, so the last check uses a newly made
    // button.
    world.Destroy(blocker);
    Frames();
    SceneObject& survivor = MakeElement(panel, {.sizeDelta = {200, 100}}, "Survivor").Object();
    auto& kept = survivor.Add<Button>();
    EXPECT_TRUE(kept.TakesInput()) << "a destroyed group is passed over (the sanitizer build sees how)";
}

// The tint goes to the graphic the button's object has now, also one that came after the first tint.
TEST_F(ButtonTest, AGraphicAddedAfterTheFirstTintIsTinted) {
    RectangleTransform& rect = MakeElement(*canvas, {.sizeDelta = {200, 100}}, "Bare");
    auto& bare = rect.Object().Add<Button>();
    bare.SetInteractable(false);
    // This frame applies the disabled state while the object has no graphic to tint. The image
    // added next must pick up the tint although the button's state does not change again.
    Frames();
    auto& image = rect.Object().Add<Image>();
    Frames();
    EXPECT_EQ(image.DrawColor(), image.Color() * bare.DisabledColor());
}

TEST_F(ButtonTest, AButtonHiddenOrDestroyedWhileHeldDoesNotClick) {
    Pointer::Press(Inside);
    Frames();
    // Hidden for a full frame, then shown again before the release. The button is active and under
    // the pointer at that moment, so it stays silent only if hiding it made it forget the press.
    button->Object().SetActive(false);
    Frames();
    button->Object().SetActive(true);
    Pointer::Release(Inside);
    Frames();
    EXPECT_TRUE(clicks.empty());
    Pointer::Press(Inside);
    Frames();
    // The release that follows lands where the button was. The press it held must not lead to a
    // call on the destroyed component.
    world.Destroy(button->Object());
    Frames();
    Pointer::Release(Inside);
    Frames();
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
