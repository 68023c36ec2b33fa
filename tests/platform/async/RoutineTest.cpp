/*
 * Drives coroutines through the world's scheduler and checks on which frame each resumes. A body
 * runs at once up to its first wait, and each Frames step then gives the waiting ones a pass.
 * Routines belong to the component that started them and stop with it, while tasks carry a result
 * or an exception to whoever awaits them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/async/Task.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/Scenes.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

struct Walker : Component {
    std::vector<std::uint64_t> frames;
    // Records steps + 1 entries: one before each wait and one after the last.
    Routine Walk(int steps) {
        for (int i = 0; i < steps; ++i) {
            frames.push_back(Clock::FrameCount());
            co_await NextFrame{};
        }
        frames.push_back(Clock::FrameCount());
    }
    Routine Outer() {
        co_await Walk(2);
        // A marker no frame count reaches in these short runs; with the three entries of Walk(2)
        // it makes four.
        frames.push_back(1000);
    }
};

// Takes the source by value, so the coroutine owns it for as long as it waits.
Task<int> Doubled(Task<int> source) {
    int value = co_await source;
    co_return value * 2;
}

Task<int> AfterFrames(int frames, int value) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    co_return value;
}

// The flag is held by reference across the wait, so the caller's variable must outlive the task.
Task<> SetAfter(double seconds, bool& flag) {
    co_await WaitSeconds{seconds};
    flag = true;
}

Task<> CountTo(int target, int& counter) {
    co_await WaitUntil([&counter, target] { return ++counter >= target; });
}

Task<> AwaitLoad(SceneLoad load, bool& resumed) {
    co_await load;
    resumed = true;
}

Task<int> Failing() {
    co_await NextFrame{};
    throw std::runtime_error("broken");
}

class RoutineTest : public Testing::WorldTest {};

TEST_F(RoutineTest, ARoutineRunsToItsFirstWaitAtOnceAndResumesOncePerFrame) {
    auto& walker = Create().Add<Walker>();
    Frames(1);
    walker.StartRoutine(walker.Walk(3));
    EXPECT_EQ(walker.frames, (std::vector<std::uint64_t>{1}));
    Frames(3);
    EXPECT_EQ(walker.frames, (std::vector<std::uint64_t>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsInsideTheCallerAndResumesItWhenDone) {
    auto& walker = Create().Add<Walker>();
    walker.StartRoutine(walker.Outer());
    FramesUntil([&] { return walker.frames.size() == 4; }, 10);
    ASSERT_EQ(walker.frames.size(), 4u);
    EXPECT_EQ(walker.frames.back(), 1000u);
}

TEST_F(RoutineTest, ARoutineStopsWhenItsOwnerIsDestroyed) {
    auto& object = Create();
    auto& walker = object.Add<Walker>();
    walker.StartRoutine(walker.Walk(100));
    Scenes::Destroy(object);
    Frames(5);
    // Destroying the owner must also take its pending wait out of the scheduler, though 100 steps
    // were asked for.
    EXPECT_EQ(world.Scheduler().Waiting(), 0u);
}

TEST_F(RoutineTest, TasksCompleteOnLaterFramesAndPassTheirResultOn) {
    Task<int> doubled = Doubled(AfterFrames(2, 21));
    EXPECT_FALSE(doubled.IsDone());
    Frames(2);
    EXPECT_FALSE(doubled.IsDone());  // the awaiter resumes on the pass after its source finished
    Frames(1);
    ASSERT_TRUE(doubled.IsDone());
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_TRUE(CompletedTask(5).IsDone());
}

TEST_F(RoutineTest, AFailureReachesTheAwaiterOrTheErrorLogWhenNobodyLooks) {
    Task<int> observed = Doubled(Failing());
    Frames(3);
    ASSERT_TRUE(observed.Failed());
    EXPECT_THROW(observed.Result(), std::runtime_error);
    { Task<int> dropped = Failing(); }
    // The handle is already gone, yet the body still runs on to its throw: dropping a task does
    // not cancel it.
    Frames(2);
    EXPECT_TRUE(log.ExpectError("Unhandled failure in a task: broken"));
}

TEST_F(RoutineTest, WaitSecondsFollowsScaledTime) {
    bool done = false;
    Task<> waiter = SetAfter(0.5, done);
    Clock::SetTimeScale(0);
    Frames(60);
    EXPECT_FALSE(done);
    Clock::SetTimeScale(1);
    // 30 frames make up the 0.5 s, and one more leaves room for the pass that resumes the waiter.
    Frames(31);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilTestsAgainOnEveryPass) {
    int counter = 0;
    Task<> counting = CountTo(3, counter);
    // The condition is tested once before any wait; two passes then bring the count to 3.
    EXPECT_EQ(counter, 1);
    Frames(1);
    EXPECT_FALSE(counting.IsDone());
    Frames(1);
    EXPECT_TRUE(counting.IsDone());
    EXPECT_EQ(counter, 3);
}

TEST_F(RoutineTest, AnAwaitedSceneLoadResumesOnceItIsDone) {
    SceneLoad load;
    bool resumed = false;
    Task<> waiting = AwaitLoad(load, resumed);
    Frames(2);
    EXPECT_FALSE(resumed);
    // The coroutine holds its own copy of the load, so this reaches it only because copies share
    // one progress record.
    load.Progress()->done = true;
    Frames(1);
    EXPECT_TRUE(resumed);
}

}  // namespace
