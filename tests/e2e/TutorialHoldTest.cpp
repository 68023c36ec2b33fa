// A player who looks away: the window (or the page's tab) hidden and shown again, through the window's own
// path. The game stands still while hidden, and a hint's hold outlasts it: only the hinted tap ends it.
#include <vector>

#include "app/ButtonPress.h"
#include "game/gate/TutorialManager.h"
#include "game/match/Services.h"
#include "game/soldiers/SoldierMovement.h"
#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "platform/window/AppLifecycle.h"
#include "tests/e2e/GameRun.h"

namespace Testing {
namespace {

// Half a second at the fixed step.
constexpr int AWhile = 30;

class TutorialHoldTest : public GameRun {
protected:
    // Shown again before the base class tears down, so a test that leaves while the game is hidden
    // does not hand that state to the next one.
    void TearDown() override {
        Platform::AppLifecycle::Notify(false);
        GameRun::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The lists are compared exactly and in order, so a soldier who appears or disappears counts
    // as a change just as one who moves does.
    static std::vector<glm::vec3> SoldierPlaces() {
        std::vector<glm::vec3> places;
        for (auto& soldier : Platform::Scenes::FindAll<SoldierMovement>())
            places.push_back(soldier->Transform().Position());
        return places;
    }
    TutorialManager& Tutorial() const { return *Services::Instance()->TutorialManager(); }

    // Hides the game for a while: nothing moves and the time scale stays as it was.
    void Hidden() {
        // Read, not assumed to be 1: this also runs while a hint holds the game at 0, and hiding
        // must leave either value alone.
        float scale = Platform::Clock::TimeScale();
        auto places = SoldierPlaces();
        Platform::AppLifecycle::Notify(true);
        Frames(AWhile);
        EXPECT_EQ(SoldierPlaces(), places) << "the hidden game stood still";
        EXPECT_EQ(Platform::Clock::TimeScale(), scale);
        Platform::AppLifecycle::Notify(false);
    }
};

TEST_F(TutorialHoldTest, EveryHintHoldsThroughTheGameBeingHiddenAndShown) {
    if (!CanDrawOffscreen()) GTEST_SKIP() << "no EGL display here: an offscreen run is impossible";
    Start(OffscreenOptions());
    ASSERT_TRUE(
        FramesUntil([] { return ButtonPress::ButtonPoint(ButtonPress::StartLevel).has_value(); }, 600));
    ASSERT_TRUE(finger.PressButton(ButtonPress::StartLevel));
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }, 60));
    Frames(10);

    SCOPED_TRACE("before the first hint");
    Hidden();
    // Taken after the game is shown again, so the single frame below has to move a soldier by
    // itself.
    auto places = SoldierPlaces();
    Frame();
    EXPECT_NE(SoldierPlaces(), places) << "shown again, the game runs on";
    EXPECT_EQ(Platform::Clock::TimeScale(), 1);

    // The count comes from the game's own list, so a hint added to the level is tested too.
    const int hints = static_cast<int>(Tutorial().Tutorials().size());
    ASSERT_GE(hints, 2) << "the first level teaches closing and opening";
    for (int hint = 0; hint < hints; ++hint) {
        SCOPED_TRACE(::testing::Message() << "hint " << hint);
        // Up to 3000 frames, 50 seconds at the fixed step, for the soldiers to bring on the next
        // hint. Introduction states are passed over, since the loop is after the hints that a tap
        // on the gate ends.
        ASSERT_TRUE(FramesUntil(
            [&] {
                auto state = Tutorial().TutorialState();
                return state != TutorialState::NONE && !IsIntroduction(state);
            },
            3000));
        TutorialState shown = Tutorial().TutorialState();
        int points = Manager().Points().CurrentPoints;
        places = SoldierPlaces();
        Hidden();
        // Hidden() proves nothing about the hold here, as the soldiers stood still before it.
        // These further frames, with the game shown, would reveal a hold that was dropped on
        // return.
        Frames(AWhile);
        EXPECT_EQ(Tutorial().TutorialState(), shown) << "the hint still shows";
        EXPECT_EQ(Platform::Clock::TimeScale(), 0) << "and still holds the game";
        EXPECT_EQ(SoldierPlaces(), places);
        EXPECT_EQ(Manager().Points().CurrentPoints, points);
        TapGate(0);
        // Waiting for NONE also keeps the next round from taking this same hint for a new one.
        ASSERT_TRUE(FramesUntil([&] { return Tutorial().TutorialState() == TutorialState::NONE; }, 5));
        EXPECT_EQ(Platform::Clock::TimeScale(), 1) << "the hinted tap ends the hold";
    }

    SCOPED_TRACE("after the hints");
    Hidden();
    // As before the first hint: with no hint left, one frame after the return must move the
    // soldiers.
    places = SoldierPlaces();
    Frame();
    EXPECT_NE(SoldierPlaces(), places);
}

}  // namespace
}  // namespace Testing
