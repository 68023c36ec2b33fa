// The end of a run: one rule, checked before every fixed step, so that a frame carrying many catch-up
// steps (a slow display, a loaded machine) stops at the last result instead of starting another match.
#include <fmt/format.h>

#include "platform/core/Clock.h"
#include "tests/e2e/GameRun.h"

namespace Testing {
namespace {

class RunEndTest : public GameRun {};

TEST_F(RunEndTest, LevelsPlaysExactlyThatManyMatchesHoweverManyStepsAFrameCarries) {
    struct Case {
        int levels;
        int stepsPerFrame;
    };
    // 6 is the window's most per frame; 600 is ten seconds of game in one frame.
    for (Case c : {Case{1, 1}, Case{2, 6}, Case{2, 600}, Case{3, 600}}) {
        SCOPED_TRACE(fmt::format("levels {}, {} steps a frame", c.levels, c.stepsPerFrame));
        CommandLine options = Options(fmt::format("data_{}_{}", c.levels, c.stepsPerFrame));
        options.Autoplay = true;
        options.Levels = c.levels;
        Start(options);
        for (int frame = 0; frame < 40000 / c.stepsPerFrame && app->Running(); ++frame)
            app->Frame(c.stepsPerFrame);
        EXPECT_FALSE(app->Running());
        ASSERT_EQ(app->Matches().size(), static_cast<std::size_t>(c.levels));
        EXPECT_TRUE(LastMatch().HasResult());
    }
}

TEST_F(RunEndTest, AFrameLimitStopsTheCatchUpStepsOfItsLastFrame) {
    CommandLine options = Options();
    options.Frames = 10;
    Start(options);
    app->Frame(6);
    EXPECT_TRUE(app->Running());
    app->Frame(6);
    EXPECT_FALSE(app->Running());
    EXPECT_EQ(Platform::Clock::FrameCount(), 10u);
}

}  // namespace
}  // namespace Testing
