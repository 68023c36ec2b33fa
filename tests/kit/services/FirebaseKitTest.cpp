/*
 * Checks how FirebaseKit turns the analytics back end's asynchronous check into an app handle and
 * awaitable waits. Each test adds a kit, then runs frames so that the check can finish; the data
 * folder, set before the kit exists, decides whether it succeeds.
 */
#include <gtest/gtest.h>

#include "kit/services/FirebaseKit.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;
using ZeltoGameKit::Firebase::FirebaseKit;

namespace {

class FirebaseKitTest : public Testing::WorldTest {
protected:
    void SetUp() override { AnalyticsSdk::SetDataFolder(folder.Path()); }
    void TearDown() override {
        AnalyticsSdk::Reset();
        // The folder is static state and the temporary one goes away with the fixture, so the path
        // must not stay set.
        AnalyticsSdk::SetDataFolder({});
        WorldTest::TearDown();
    }
    FirebaseKit& CreateKit() { return Create("Firebase").Add<FirebaseKit>(); }

    Testing::TempDir folder;
};

TEST_F(FirebaseKitTest, WaitsCompleteInThePassTheBackEndBecomesReadyAndAtOnceAfterwards) {
    auto& kit = CreateKit();
    // Both waits are taken before any frame has run, so they cover callers that ask too early.
    auto early = kit.WaitInitialization();
    auto app = kit.GetAppAsync();
    EXPECT_FALSE(early.IsDone());
    EXPECT_FALSE(kit.app);

    Frames(1);
    ASSERT_TRUE(kit.app);
    EXPECT_EQ(kit.app, AnalyticsSdk::DefaultInstance());
    EXPECT_TRUE(early.IsDone());
    ASSERT_TRUE(app.IsDone());
    EXPECT_EQ(app.Result(), kit.app);
    EXPECT_TRUE(kit.WaitInitialization().IsDone());  // in the same call
}

TEST_F(FirebaseKitTest, AFailedCheckNamesTheStatusAndLeavesEveryWaitPending) {
    AnalyticsSdk::SetDataFolder({});
    auto& kit = CreateKit();
    Frames(2);
    EXPECT_TRUE(log.ExpectError("Could not resolve all Firebase dependencies: UnavailableNoDataFolder"));
    EXPECT_TRUE(log.ExpectError("Analytics: no data folder for the outbox"));
    EXPECT_FALSE(kit.app);

    auto wait = kit.WaitInitialization();
    auto app = kit.GetAppAsync();
    // Two frames were enough for the check to fail; a hundred more show that the waits are neither
    // completed late nor timed out.
    Frames(100);
    EXPECT_FALSE(wait.IsDone());
    EXPECT_FALSE(app.IsDone());
}

// Only the first kit starts the back end: a second one is removed with its object.
TEST_F(FirebaseKitTest, ADuplicateIsDestroyedAndTheFirstStaysTheInstance) {
    auto& first = CreateKit();
    // Self gives a handle that turns false once the kit is destroyed, so it can still be tested
    // after the frame, where a plain reference would dangle.
    auto second = Create("Firebase again").Add<FirebaseKit>().Self<FirebaseKit>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(FirebaseKit::Instance().Get(), &first);
    EXPECT_TRUE(first.app);
}

}  // namespace
