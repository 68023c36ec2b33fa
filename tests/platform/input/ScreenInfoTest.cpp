/*
 * Checks that the safe area follows the screen size until it is set, resetting the static screen
 * state before and after.
 */
#include <gtest/gtest.h>

#include "platform/input/ScreenInfo.h"

using namespace Platform;

namespace {

TEST(ScreenInfoTest, SafeAreaIsTheWholeScreenUntilSet) {
    ScreenInfo::Reset();
    EXPECT_EQ(ScreenInfo::Size(), glm::vec2(540, 960));
    EXPECT_EQ(ScreenInfo::SafeArea(), (ScreenRect{0, 0, 540, 960}));
    ScreenInfo::SetSize({1080, 2340});
    EXPECT_EQ(ScreenInfo::SafeArea(), (ScreenRect{0, 0, 1080, 2340}));
    ScreenInfo::SetSafeArea({0, 60, 1080, 2200});
    // Once set, the safe area stays as given even when the size changes again.
    ScreenInfo::SetSize({1080, 2400});
    EXPECT_EQ(ScreenInfo::SafeArea(), (ScreenRect{0, 60, 1080, 2200}));
    ScreenInfo::Reset();
    EXPECT_EQ(ScreenInfo::SafeArea(), (ScreenRect{0, 0, 540, 960}));
}

}  // namespace
