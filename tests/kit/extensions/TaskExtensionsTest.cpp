#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "kit/extensions/TaskExtensions.h"
#include "tests/support/WorldTest.h"

using namespace Platform;
using namespace ZeltoGameKit::Extensions;

namespace {

template <class T>
Task<T> FailAfter(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    throw std::runtime_error("backend down");
}

template <class T>
Task<T> ValueAfter(int frames, T value) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    co_return value;
}

Task<> SetAfter(int frames, bool& flag) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    flag = true;
}

// The fixture fails a test on any error line, so each of these also shows that nothing was logged.
class TaskExtensionsTest : public Testing::WorldTest {};

TEST_F(TaskExtensionsTest, CatchToNullGivesTheResultOrTheDefault) {
    auto immediate = TaskExtensions::CatchToNull(CompletedTask(5));
    ASSERT_TRUE(immediate.IsDone());
    EXPECT_EQ(immediate.Result(), 5);

    auto failedAtOnce = TaskExtensions::CatchToNull(FailAfter<int>(0));
    ASSERT_TRUE(failedAtOnce.IsDone());
    EXPECT_EQ(failedAtOnce.Result(), 0);

    auto missing = TaskExtensions::CatchToNull(Task<int>());
    ASSERT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Result(), 0);

    auto later = TaskExtensions::CatchToNull(ValueAfter(2, 7));
    auto failsLater = TaskExtensions::CatchToNull(FailAfter<std::shared_ptr<int>>(2));
    Frames(1);
    EXPECT_FALSE(later.IsDone());
    EXPECT_FALSE(failsLater.IsDone());
    // The wait polls, so the continuation may run a frame after the inner task ends.
    ASSERT_TRUE(FramesUntil([&] { return later.IsDone() && failsLater.IsDone(); }, 3));
    EXPECT_EQ(later.Result(), 7);
    EXPECT_EQ(failsLater.Result(), nullptr);
}

TEST_F(TaskExtensionsTest, CatchLetsTheWorkFinishAndSwallowsFailures) {
    bool finished = false;
    TaskExtensions::Catch(SetAfter(2, finished));
    TaskExtensions::Catch(FailAfter<void>(0));
    TaskExtensions::Catch(FailAfter<int>(1));
    TaskExtensions::Catch(Task<>());
    Frames(3);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TaskExtensionsTest, AnUncaughtFailureWouldHaveBeenLogged) {
    // The counterpart of the cases above: without Catch the same failure reaches the error log.
    { auto dropped = FailAfter<int>(0); }
    EXPECT_TRUE(log.ExpectError("backend down"));
}

}  // namespace
