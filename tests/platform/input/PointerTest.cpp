/*
 * Feeds the pointer between frames and checks what a component sees inside them. Press, Release
 * and MoveTo change the position at once, while PointerWatch turns the down, up and held states of
 * each frame into a short string that the tests compare as a whole.
 */
#include <gtest/gtest.h>

#include "platform/input/Pointer.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// What the game sees of the pointer in each frame: 'D' went down, 'U' went up, 'H' held, '.' nothing.
struct PointerWatch : Component {
    std::string seen;
    void OnFrame() override {
        std::string frame;
        if (Pointer::WentDown()) frame += 'D';
        if (Pointer::WentUp()) frame += 'U';
        if (Pointer::IsHeld()) frame += 'H';
        // Each frame adds one group and a space, so the expected strings end in a space too.
        seen += (frame.empty() ? "." : frame) + " ";
    }
};

class PointerTest : public Testing::WorldTest {
protected:
    PointerWatch& watch = Create("Watch").Add<PointerWatch>();
};

TEST_F(PointerTest, EdgesLastExactlyTheFrameAfterTheyWereFed) {
    Frames(1);
    Pointer::Press({10, 20});
    Frames(3);
    Pointer::Release({30, 40});
    Frames(2);
    // The press frame already counts as held, but the release frame doesn't.
    EXPECT_EQ(watch.seen, ". DH H H U . ");
    EXPECT_EQ(Pointer::Position(), glm::vec2(30, 40));
}

TEST_F(PointerTest, QuickTapBetweenFramesShowsBothEdgesInOneFrame) {
    Pointer::Press({5, 5});
    Pointer::Release({5, 5});
    Frames(2);
    // Both edges survive although the pointer is up again before the frame starts, so a fast tap
    // isn't lost; held stays false.
    EXPECT_EQ(watch.seen, "DU . ");
}

TEST_F(PointerTest, RepeatedPressOrReleaseOnlyMovesThePointer) {
    Pointer::Press({1, 1});
    Frames(1);
    Pointer::Press({2, 2});
    Frames(1);
    Pointer::Release({3, 3});
    Frames(1);
    Pointer::Release({4, 4});
    Frames(1);
    EXPECT_EQ(watch.seen, "DH H U . ");
    EXPECT_EQ(Pointer::Position(), glm::vec2(4, 4));
}

TEST_F(PointerTest, UnfedPointerIsUpAtTheOrigin) {
    EXPECT_FALSE(Pointer::WentDown() || Pointer::WentUp() || Pointer::IsHeld());
    EXPECT_EQ(Pointer::Position(), glm::vec2(0));
    Pointer::MoveTo({7, 8});
    EXPECT_EQ(Pointer::Position(), glm::vec2(7, 8));
    EXPECT_FALSE(Pointer::IsHeld());
}

}  // namespace
