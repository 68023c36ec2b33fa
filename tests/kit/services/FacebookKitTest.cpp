/*
 * Drives FacebookKit against the SDK through single frames and reads back the activation count,
 * the clock's time scale and the captured log. Adding the kit starts the work, a frame lets
 * initialization finish, and NotifyGameShown then pauses or resumes time.
 */
#include <gtest/gtest.h>

#include "kit/services/FacebookKit.h"
#include "platform/core/Clock.h"
#include "platform/social_sdk/SocialSdk.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

class FacebookKitTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        // The activation count and the forced init failure are static SDK state, so without this
        // they would run on into the next test's exact counts.
        SocialSdk::Reset();
        WorldTest::TearDown();
    }
};

TEST_F(FacebookKitTest, ActivatesOnceTheSdkIsReadyAndStopsTheClockWhileTheGameIsCovered) {
    Create("Facebook").Add<FacebookKit>();
    EXPECT_EQ(SocialSdk::ActivationCount(), 0);
    Frames(1);
    EXPECT_EQ(SocialSdk::ActivationCount(), 1);

    SocialSdk::NotifyGameShown(false);
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
    SocialSdk::NotifyGameShown(true);
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
}

TEST_F(FacebookKitTest, AFailedInitIsOneOrdinaryLineAndNoActivation) {
    SocialSdk::SetInitFails(true);
    Create("Facebook").Add<FacebookKit>();
    Frames(1);
    EXPECT_TRUE(log.HasInfo("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(SocialSdk::ActivationCount(), 0);
}

TEST_F(FacebookKitTest, AnSdkAlreadyInitializedIsActivatedOnCreation) {
    SocialSdk::Init(nullptr, nullptr);
    Frames(1);
    Create("Facebook").Add<FacebookKit>();
    // Checked before a frame runs: an initialized SDK needs no waiting. The frame after it shows
    // that the count stays at 1.
    EXPECT_EQ(SocialSdk::ActivationCount(), 1);
    Frames(1);
    EXPECT_EQ(SocialSdk::ActivationCount(), 1);
}

}  // namespace
