/*
 * Pushes SDL events into the queue, has the window pump them, and checks what the pointer, the app
 * lifecycle and the quit flag report. Nothing pushed takes effect until PumpEvents runs, and
 * Frames moves on to the next frame between a press and its release. The event tests share one
 * offscreen window, opened once for the suite; the last test opens and closes windows of its own.
 */
#include "platform/input/Pointer.h"
#include "platform/input/ScreenInfo.h"
#include "platform/window/AppLifecycle.h"
#include "platform/window/GraphicsContext.h"
#include "platform/window/Window.h"
#include "tests/platform/window/OffscreenWindow.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// Events pushed into SDL's queue reach the game as a real window's would.
class WindowTest : public Testing::WorldTest {
protected:
    static void SetUpTestSuite() { Testing::OffscreenWindow::Open(); }
    static void TearDownTestSuite() { Testing::OffscreenWindow::Close(); }
    // Skipping or failing here keeps the test body from running, so the bodies can use the window
    // without checking it.
    void SetUp() override { OFFSCREEN_WINDOW_OR_SKIP(); }
    void TearDown() override {
        AppLifecycle::Reset();
        WorldTest::TearDown();
    }

    static Window& window() { return *Testing::OffscreenWindow::window; }
    // SDL copies the event into its queue, so passing a local one is fine.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.button = {type, 0, 0, which, button, Uint8(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
        Push(event);
    }
    // Touch positions are fractions of the window counted from the top left: (0.5, 0.25) on 540 x
    // 960 becomes x 270 and y 960 - 240 = 720.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }
    static void Simple(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        Push(event);
    }
};

TEST_F(WindowTest, OpensAPortraitDrawableWithAContext) {
    EXPECT_EQ(window().Mode(), WindowMode::Offscreen);
    EXPECT_EQ(window().DrawableSize(), glm::ivec2(540, 960));
    EXPECT_EQ(ScreenInfo::Size(), glm::vec2(540, 960));
    EXPECT_EQ(ScreenInfo::SafeArea(), (ScreenRect{0, 0, 540, 960}));
    EXPECT_TRUE(GraphicsContext::Exists());
}

TEST_F(WindowTest, TheLeftMouseButtonIsThePointerCountedFromTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);
    // SDL marks the mouse events it makes from touches with this id. Neither these nor the right
    // button may press the pointer.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    window().PumpEvents();
    EXPECT_FALSE(Pointer::IsHeld());
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    window().PumpEvents();
    EXPECT_TRUE(Pointer::WentDown());
    // SDL counts y from the top, the pointer from the bottom: 960 - 200 = 760.
    EXPECT_EQ(Pointer::Position(), glm::vec2(100, 760));
    Frames();
    Mouse(SDL_MOUSEBUTTONUP, 120, 900);
    window().PumpEvents();
    EXPECT_TRUE(Pointer::WentUp());
    EXPECT_EQ(Pointer::Position(), glm::vec2(120, 60));
}

TEST_F(WindowTest, TheFirstFingerIsThePointerUntilItLifts) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    // Finger 7 already leads, so the press, motion and later lift of finger 8 leave the pointer
    // alone.
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    window().PumpEvents();
    EXPECT_TRUE(Pointer::WentDown());
    EXPECT_EQ(Pointer::Position(), glm::vec2(270, 720));
    Frames();
    Finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    window().PumpEvents();
    EXPECT_TRUE(Pointer::IsHeld());
    EXPECT_EQ(Pointer::Position(), glm::vec2(270, 480));
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 8, 0, 0);
    window().PumpEvents();
    // The lift and the next finger's press both show in this frame, and the new finger leads.
    EXPECT_TRUE(Pointer::WentUp());
    EXPECT_TRUE(Pointer::IsHeld());
    EXPECT_EQ(Pointer::Position(), glm::vec2(0, 960));
    // Lifts the last finger, so that no press is left held for the next test.
    Finger(SDL_FINGERUP, 8, 0, 0);
    window().PumpEvents();
}

TEST_F(WindowTest, GoingToTheBackgroundAndBackIsAnnouncedOncePerChange) {
    std::vector<bool> changes;
    AppLifecycle::AddListener([&](bool inBackground) { changes.push_back(inBackground); });
    Simple(SDL_APP_WILLENTERBACKGROUND);
    // A second sign of the same change: the app is already in the background by then, so this must
    // add no entry to the list.
    SDL_Event minimised{};
    minimised.window.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(minimised);
    window().PumpEvents();
    EXPECT_TRUE(AppLifecycle::IsInBackground());
    Simple(SDL_APP_DIDENTERFOREGROUND);
    window().PumpEvents();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window().QuitRequested());
}

TEST_F(WindowTest, ClosingTheWindowRequestsQuit) {
    Simple(SDL_QUIT);
    window().PumpEvents();
    EXPECT_TRUE(window().QuitRequested());
}

// It uses no fixture because it must own its window: only then can closing it leave no context.
TEST(WindowLifetimeTest, AClosedWindowLeavesNoContext) {
    // The window opens first: the probe loads and unloads the driver, which leaves its allocations behind
    // unless a window has already kept the driver loaded.
    auto window = Window::Open({WindowMode::Offscreen, 300, 400});
    // Only a machine without an EGL display skips; where one exists, the assertion below fails.
    if (!window && !Testing::EglDisplayAvailable())
        GTEST_SKIP() << "no EGL display here: offscreen drawing is impossible";
    ASSERT_TRUE(window);
    EXPECT_EQ(ScreenInfo::Size(), glm::vec2(300, 400));
    auto context = GraphicsContext::Current();
    window.reset();
    EXPECT_FALSE(GraphicsContext::Exists());
    window = Window::Open({WindowMode::Offscreen});
    ASSERT_TRUE(window);
    // The reopened window must bring a new context, not the identity of the closed one.
    EXPECT_NE(GraphicsContext::Current(), context);
    // No fixture tears this test down, so the screen size set by its windows is undone here.
    ScreenInfo::Reset();
}

}  // namespace
