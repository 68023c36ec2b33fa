#include <gtest/gtest.h>

#include "kit/services/AppTrackingTrasparencyKit.h"
#include "tests/support/WorldTest.h"

using ZeltoGameKit::AppTrackingTrasparency::AppTrackingTrasparencyKit;

namespace {

class AppTrackingTrasparencyKitTest : public Testing::WorldTest {};

// There is no prompt on this platform: asking on launch, or by hand, resolves nothing.
TEST_F(AppTrackingTrasparencyKitTest, NothingIsSupportedAskedOrResolved) {
    auto& kit = Create("Tracking").Add<AppTrackingTrasparencyKit>();
    int resolved = 0;
    kit.OnAppTrackingTrasparencyResolved.AddListener([&] { ++resolved; });
    Frames(3);
    kit.AskPermission();
    Frames(1);
    EXPECT_EQ(resolved, 0);
    EXPECT_FALSE(kit.IsAppTrackingTrasparencySupported());
    EXPECT_FALSE(kit.IsAppTrackingTrasparencyPermissionGranted());
    EXPECT_FALSE(kit.IsAppTrackingTrasparencyPermissionAlreadyAsked());
}

}  // namespace
