/*
 * Checks that the store notice is made only once writes are held, shows its text, survives a scene
 * change and is switched off, not destroyed, when saving resumes.
 */
#include <gtest/gtest.h>

#include "app/StoreNotice.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(StoreNoticeTest, TheLineShowsOnlyWhileWritesAreHeldAndSurvivesASceneLoad) {
    Testing::LogCapture log;
    Platform::World world;
    StoreNotice notice(world);
    notice.Show(false);
    EXPECT_FALSE(notice.Object()) << "nothing is made while the store saves";

    notice.Show(true);
    ASSERT_TRUE(notice.Object());
    EXPECT_TRUE(notice.Object()->ActiveSelf());
    auto text = notice.Object()->FindInChildren<Platform::TextLabel>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), StoreNotice::Text);
    world.LoadNow(-1);  // no such scene: everything not kept is unloaded
    ASSERT_TRUE(notice.Object());

    notice.Show(false);
    EXPECT_FALSE(notice.Object()->ActiveSelf());
    // Loading scene -1 above has to have logged this error.
    EXPECT_TRUE(log.ExpectError("no scene"));
}

}  // namespace
