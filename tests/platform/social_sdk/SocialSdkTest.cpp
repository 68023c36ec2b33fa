/*
 * Checks when SocialSdk calls its two callbacks: the completion one a frame after Init, whether or
 * not it succeeds, and the visibility one on each notification.
 */
#include <gtest/gtest.h>

#include "platform/social_sdk/SocialSdk.h"
#include "tests/support/WorldTest.h"

using Platform::SocialSdk;

namespace {

class SocialSdkTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        // SocialSdk is used through static calls and belongs to no world, so without a reset its
        // state would carry over into the next test.
        SocialSdk::Reset();
        WorldTest::TearDown();
    }
};

TEST_F(SocialSdkTest, InitCompletesOnTheNextFrameAndHideReportsTheForeground) {
    int completed = 0;
    std::vector<bool> shown;
    SocialSdk::Init([&] { ++completed; }, [&](bool isShown) { shown.push_back(isShown); });
    EXPECT_FALSE(SocialSdk::IsInitialized());
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(SocialSdk::IsInitialized());
    SocialSdk::NotifyGameShown(false);
    SocialSdk::NotifyGameShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(SocialSdkTest, AFailedInitStillCallsBackButStaysUninitialised) {
    // Set before Init, so that the attempt below is the one that fails.
    SocialSdk::SetInitFails(true);
    bool called = false;
    SocialSdk::Init([&] { called = true; }, nullptr);
    Frames(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(SocialSdk::IsInitialized());
    SocialSdk::NotifyGameShown(false);  // no hide callback: nothing happens
}

}  // namespace
