/*
 * Runs value and path tweens in a test world by stepping its frames with a chosen frame time, then
 * checks what their callbacks received and where the moved object stands. Record starts a value
 * tween that appends its updates to the shared list of values, and Step lets time pass, so a test
 * reads as start, step, compare. The path tests build on the same fixture and read a transform's
 * position after each step instead. The time scale lives outside the fixture, so a test that
 * changes it must set it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <set>

#include "platform/core/Clock.h"
#include "platform/tween/Tweens.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

class TweensTest : public Testing::WorldTest {
protected:
    Tweens& tweens = Tweens::Of(world);
    SceneObject& owner = Create("Owner");
    // Filled by the tweens that Record starts, one entry per update. Tests that loop over cases
    // clear it first, so that each case sees its own updates.
    std::vector<float> values;

    // The handle is returned so that a test can chain OnComplete or ask IsAlive. The callback
    // writes into the fixture, so two recorded tweens alive at once would mix their values.
    TweenHandle Record(float from, float to, float duration, Ease ease = Tweens::DefaultEase) {
        return tweens.Value(
            owner, from, to, duration, [this](float value) { values.push_back(value); }, ease);
    }
    // The seconds are the length of one frame, not the total: Step(0.5f, 4) lets 2 s pass in four
    // updates.
    void Step(float seconds, int count = 1) { world.StepFrames(count, seconds); }
};

// The points count-up: every whole number on the way shows, and the last update is exactly the end.
TEST_F(TweensTest, AValueCountsUpToItsEndAndCompletesOnce) {
    int completed = 0;
    // The check inside the completion fixes the order: the update with the end value 25 must have
    // run before the completion is called.
    auto handle = Record(10, 25, 1).OnComplete([&] {
        ++completed;
        EXPECT_EQ(values.back(), 25.0f);
    });
    // 59 frames come to about 0.983 s, just short of the end. The two after them reach about 1.017
    // s, so rounding in the summed frame times cannot leave the tween unfinished.
    Step(1.0f / 60, 59);
    EXPECT_TRUE(handle.IsAlive());
    EXPECT_EQ(completed, 0);
    Step(1.0f / 60, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsAlive());

    // The default ease is fastest at the start, at twice the mean pace: 30 per second, or 0.5 per
    // frame. No whole number can be jumped over. The first update, about 10.496, still rounds to
    // 10.
    std::set<float> shown;
    for (float value : values) shown.insert(std::nearbyint(value));
    for (int number = 10; number <= 25; ++number)
        EXPECT_TRUE(shown.count(static_cast<float>(number))) << number;
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), 25.0f);

    std::size_t updates = values.size();
    Step(0.1f, 5);
    EXPECT_EQ(values.size(), updates);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, TheEaseShapesTheValueOnTheWay) {
    struct Case {
        const char* name;
        Ease ease;
        float atHalf;
    };
    // Half the time gives 0.5 of the way when linear, 1 - 0.5 * 0.5 = 0.75 for quadratic out and
    // 0.5 * 0.5 = 0.25 for quadratic in, here times 100.
    const Case cases[] = {
        {"linear", tweeny::easing::linear, 50},
        {"default", Tweens::DefaultEase, 75},  // quadratic out
        {"quadratic in", tweeny::easing::quadraticIn, 25},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        values.clear();
        Record(0, 100, 1, test.ease);
        Step(0.5f);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_NEAR(values[0], test.atHalf, 1e-3f);
        // Finishes this case's tween. Left running, it would add a second value to the next case's
        // first step and break the check for a single update.
        Step(0.5f);
    }
}

TEST_F(TweensTest, ANonPositiveDurationEndsInTheFirstStep) {
    for (float duration : {0.0f, -1.0f}) {
        values.clear();
        bool completed = false;
        Record(3, 8, duration).OnComplete([&] { completed = true; });
        Step(0.01f);
        // The start value 3 is not reported: the one update carries the end value, and the
        // completion follows in the same step.
        EXPECT_EQ(values, std::vector<float>{8.0f});
        EXPECT_TRUE(completed);
    }
}

// Killed by hand, or with its owner (even when the owner is destroyed earlier in the same frame): no more
// updates, no completion, and the handle reads as dead.
TEST_F(TweensTest, AKilledTweenStopsWithoutCompleting) {
    struct Case {
        const char* name;
        // Gets both the handle and the owner so that one table covers both ways to end a tween;
        // each entry ignores the argument it does not need.
        std::function<void(TweenHandle&, SceneObject&)> kill;
    };
    const Case cases[] = {
        {"by hand", [](TweenHandle& handle, SceneObject&) { handle.Kill(); }},
        {"with its owner", [this](TweenHandle&, SceneObject& object) { world.Destroy(object); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SceneObject& object = Create("Label");
        int updates = 0;
        bool completed = false;
        auto handle =
            tweens.Value(object, 0, 1, 1, [&](float) { ++updates; }).OnComplete([&] { completed = true; });
        Step(0.1f);
        test.kill(handle, object);
        // Asked before another frame runs: the handle must read as dead straight after the kill or
        // the Destroy call.
        EXPECT_FALSE(handle.IsAlive());
        // 2 s more, well past the 1 s duration, so a tween still running would have both updated
        // and completed by now. The one update expected is from the step before the kill.
        Step(0.5f, 4);
        EXPECT_EQ(updates, 1);
        EXPECT_FALSE(completed);
    }
    EXPECT_FALSE(TweenHandle().IsAlive());
}

TEST_F(TweensTest, ATweenKilledInItsLastUpdateDoesNotComplete) {
    bool completed = false;
    TweenHandle handle;
    // The callback captures the handle by reference, so it sees the value assigned here once the
    // tween runs. The 1 s step outlasts the 0.5 s duration, which makes the first update the last
    // one too.
    handle =
        tweens.Value(owner, 0, 1, 0.5f, [&](float) { handle.Kill(); }).OnComplete([&] { completed = true; });
    Step(1);
    EXPECT_FALSE(completed);
}

TEST_F(TweensTest, ScaledTweensWaitWhileThePauseLastsAndUnscaledOnesGoOn) {
    std::vector<float> unscaled;
    Record(0, 1, 1, tweeny::easing::linear);
    tweens
        .Value(
            owner, 0, 1, 1, [&](float value) { unscaled.push_back(value); }, tweeny::easing::linear)
        .SetUnscaled(true);
    // At scale 0 the scaled tween gets no update at all, not even one repeating its start value,
    // while the unscaled one moves on by the full frame time.
    Clock::SetTimeScale(0);
    Step(0.25f, 2);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(unscaled, (std::vector<float>{0.25f, 0.5f}));
    // A 0.25 s frame at half speed is 0.125 s of scaled time, and the linear ease over 1 s makes
    // that the value. These fractions are exact in binary, so they can be compared for equality.
    Clock::SetTimeScale(0.5f);
    Step(0.25f);
    EXPECT_EQ(values, std::vector<float>{0.125f});
    Clock::SetTimeScale(1);
}

// A completion that starts the next tween: the new one joins while the list is being walked.
TEST_F(TweensTest, ACallbackMayStartAnotherTween) {
    std::vector<float> second;
    Record(0, 1, 0.1f).OnComplete([&] {
        for (int i = 0; i < 20; ++i)
            tweens.Value(owner, 5, 6, 0.1f, [&](float value) { second.push_back(value); });
    });
    // The first frame ends the first tween. Each of the twenty lasts a single 0.1 s frame, so it
    // updates once, at its end value 6; any further update would push the count past 20.
    Step(0.1f, 3);
    EXPECT_EQ(second.size(), 20u);
    EXPECT_EQ(second.back(), 6.0f);
}

class PathTest : public TweensTest {
protected:
    SceneObject& patrol = Create("Patrol");
    glm::vec3 Position() const { return patrol.Transform().Position(); }
    static bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
        return glm::all(glm::epsilonEqual(a, b, tolerance));
    }
};

// A patrol: from its start through three waypoints in 2 s at an even pace, then back the same way,
// over and over.
TEST_F(PathTest, PassesEveryWaypointAtConstantSpeedAndComesBack) {
    std::vector<glm::vec3> points{{0, 0, 0}, {6, 0, 4}, {10, 0, -3}, {16, 0, 0}};
    auto handle = tweens.Path(patrol.Transform(), points, 2, -1, LoopType::Yoyo);
    constexpr float Dt = 0.01f;
    // Starts with the position before the first step, so track[i] is the position after i frames:
    // 200 is the far end of the 2 s pass and 400 is back at the start.
    std::vector<glm::vec3> track{Position()};
    for (int i = 0; i < 400; ++i) {
        Step(Dt);
        track.push_back(Position());
    }
    EXPECT_TRUE(handle.IsAlive());  // endless

    // Every waypoint is passed on the way out, in order, and on the way back in reverse order.
    auto closestFrame = [&](glm::vec3 point, std::size_t first, std::size_t last) {
        // Finds the frame nearest to the point within first to last, both included; on a tie the
        // earlier frame stays. A frame covers roughly 0.11 units, so the nearest one lies about
        // half that away at worst, within the 0.1 allowed.
        std::size_t best = first;
        for (std::size_t i = first; i <= last; ++i) {
            if (glm::distance(track[i], point) < glm::distance(track[best], point)) best = i;
        }
        EXPECT_LT(glm::distance(track[best], point), 0.1f);
        return best;
    };
    std::size_t previous = 0;
    for (auto& point : points) {
        // Searching from the frame of the previous waypoint is what enforces the order: a waypoint
        // passed too early is not found near enough.
        std::size_t frame = closestFrame(point, previous, 200);
        EXPECT_GE(frame, previous);
        previous = frame;
    }
    EXPECT_EQ(previous, 200u);
    for (auto point = points.rbegin(); point != points.rend(); ++point)
        previous = closestFrame(*point, previous, 400);
    EXPECT_EQ(previous, 400u);
    EXPECT_TRUE(Near(track[200], points.back()));
    EXPECT_TRUE(Near(track[400], points.front()));

    // Equal times cover equal distances, bends included.
    float pace = glm::distance(track[1], track[0]);
    for (std::size_t i = 1; i < track.size(); ++i) {
        if (i == 200 || i == 201) continue;  // the turn straddles these frames' midpoint
        EXPECT_NEAR(glm::distance(track[i], track[i - 1]), pace, pace * 0.01f) << i;
    }
}

// One waypoint w0 and a start s: s to w0 in the duration, back to s in the same time, and again.
TEST_F(PathTest, OneWaypointGoesThereAndBack) {
    patrol.Transform().SetPosition({1, 0, 1});
    tweens.Path(patrol.Transform(), {{1, 0, 1}, {1, 0, 5}}, 1, -1, LoopType::Yoyo);
    // The steps add up: the checks fall at 0.5, 1, 1.5, 2 and 3 s. The path is 4 units long and
    // takes 1 s, so half a pass is 2 units, from z = 1 to z = 3.
    const std::pair<int, glm::vec3> expected[] = {
        {2, {1, 0, 3}}, {2, {1, 0, 5}}, {2, {1, 0, 3}}, {2, {1, 0, 1}}, {4, {1, 0, 5}},
    };
    for (auto& [quarters, at] : expected) {
        Step(0.25f, quarters);
        EXPECT_TRUE(Near(Position(), at)) << Position().z;
    }
}

TEST_F(PathTest, FiniteLoopsEndAtTheEndOfTheirLastPass) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        glm::vec3 end;
        // After 1.5 s. Both two-pass cases are at x = 2 then, one on its way out again and the
        // other on its way back; single passes rest at their end.
        glm::vec3 afterOnePassAndAHalf;
    };
    const Case cases[] = {
        {"one pass", 1, LoopType::Yoyo, {4, 0, 0}, {4, 0, 0}},
        {"zero counts as one", 0, LoopType::Restart, {4, 0, 0}, {4, 0, 0}},
        {"restart twice", 2, LoopType::Restart, {4, 0, 0}, {2, 0, 0}},
        {"yoyo twice", 2, LoopType::Yoyo, {0, 0, 0}, {2, 0, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        bool completed = false;
        auto handle = tweens
                          .Path(patrol.Transform(), {{0, 0, 0}, {4, 0, 0}}, 1, test.loops, test.type,
                                tweeny::easing::linear)
                          .OnComplete([&] { completed = true; });
        Step(0.5f, 3);
        EXPECT_TRUE(Near(Position(), test.afterOnePassAndAHalf));
        // Brings the total to 3 s, beyond the 2 s of the longest case. A second yoyo pass runs
        // backward, so that case ends at the first point.
        Step(0.5f, 3);
        EXPECT_TRUE(Near(Position(), test.end));
        EXPECT_TRUE(completed);
        EXPECT_FALSE(handle.IsAlive());
    }
}

TEST_F(PathTest, APathDiesWithTheObjectItMoves) {
    // No owner is passed here: the object of the moved transform decides how long the tween lives.
    auto handle = tweens.Path(patrol.Transform(), {{0, 0, 0}, {4, 0, 0}}, 1, -1, LoopType::Yoyo);
    Step(0.5f);
    world.Destroy(patrol);
    EXPECT_FALSE(handle.IsAlive());
    Step(0.5f, 4);  // would touch a destroyed transform if it still ran (the sanitizer build sees it)
}

TEST_F(PathTest, NoWaypointsMoveNothing) {
    // A start away from the origin, so that an empty path wrongly resetting the position would
    // show. The handle is dead at once, despite the endless loop count.
    patrol.Transform().SetPosition({2, 0, 2});
    auto handle = tweens.Path(patrol.Transform(), {}, 1, -1, LoopType::Yoyo);
    EXPECT_FALSE(handle.IsAlive());
    Step(0.5f, 2);
    EXPECT_EQ(Position(), glm::vec3(2, 0, 2));
}

}  // namespace
