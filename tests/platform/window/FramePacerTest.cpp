#include <gtest/gtest.h>

#include <cmath>

#include "platform/window/FramePacer.h"

using namespace Platform;

namespace {

constexpr double Step = 1.0 / 60.0;
constexpr int MaxSteps = 5;

// Game seconds run by frames presented at `rate` Hz for `seconds` of real time, from a fake clock that
// starts at an arbitrary steady-clock reading. Every frame time comes from multiplying, as a real clock
// would give it, so no error adds up across frames.
double GameSecondsAt(double rate, double seconds, double start = 1234.5) {
    FramePacer pacer(Step, MaxSteps);
    int steps = pacer.StepsDue(start) - 1;  // the first frame's step belongs to no elapsed time
    int frames = static_cast<int>(std::lround(rate * seconds));
    for (int frame = 1; frame <= frames; ++frame) steps += pacer.StepsDue(start + frame / rate);
    return steps * Step;
}

TEST(FramePacerTest, OneSecondOfRealTimeIsOneSecondOfGameTimeAtAnyDisplayRate) {
    for (double rate : {30.0, 60.0, 144.0, 90.0, 120.0, 59.94}) {
        SCOPED_TRACE(rate);
        EXPECT_NEAR(GameSecondsAt(rate, 1.0), 1.0, Step);
        // And it does not drift away over a longer run.
        EXPECT_NEAR(GameSecondsAt(rate, 60.0), 60.0, Step);
    }
}

TEST(FramePacerTest, EachFrameRunsTheStepsItsTimeCovers) {
    FramePacer pacer(Step, MaxSteps);
    EXPECT_EQ(pacer.StepsDue(10.0), 1);  // the first frame is drawn at once
    EXPECT_EQ(pacer.StepsDue(10.0 + 1.0 / 30), 2);
    EXPECT_EQ(pacer.StepsDue(10.0 + 1.0 / 30 + 1.0 / 144), 0);
    EXPECT_NEAR(pacer.UntilNextStep(10.0 + 1.0 / 30 + 1.0 / 144), Step - 1.0 / 144, 1e-9);
    EXPECT_EQ(pacer.StepsDue(10.0 + 1.0 / 30 + 1.0 / 60), 1);
}

TEST(FramePacerTest, IrregularFramesKeepRealSpeed) {
    FramePacer pacer(Step, MaxSteps);
    double now = 5.0;
    int steps = pacer.StepsDue(now) - 1;
    // A browser that calls back at 8, 25, 11 and 16 ms in turn.
    const double gaps[] = {0.008, 0.025, 0.011, 0.016};
    for (int frame = 0; frame < 400; ++frame) steps += pacer.StepsDue(now += gaps[frame % 4]);
    EXPECT_NEAR(steps * Step, now - 5.0, Step);
}

TEST(FramePacerTest, AStallRunsAtMostTheCapAndDropsTheRestOfTheBacklog) {
    FramePacer pacer(Step, MaxSteps);
    pacer.StepsDue(0.0);
    EXPECT_EQ(pacer.StepsDue(3.0), MaxSteps);
    // No burst on the frames after it: back to one step per 1/60 s.
    EXPECT_EQ(pacer.StepsDue(3.0 + Step), 1);
    // A clock that goes back (another clock after a restart of the page's timer) runs nothing.
    EXPECT_EQ(pacer.StepsDue(1.0), 0);
}

TEST(FramePacerTest, RestartForgetsTheTimeSpentInTheBackground) {
    FramePacer pacer(Step, MaxSteps);
    pacer.StepsDue(0.0);
    pacer.StepsDue(0.5);
    pacer.Restart();
    EXPECT_EQ(pacer.StepsDue(100.0), 1);
    EXPECT_EQ(pacer.StepsDue(100.0 + Step), 1);
}

}  // namespace
