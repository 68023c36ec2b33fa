/*
 * Checks when tutorial hints show, whether they stop the game and what ends them. OPEN and CLOSE
 * are lessons that set the time scale to zero until the gate turns the way they ask; the four
 * introductions run over the moving game and are remembered in the preferences. Tests give the
 * first level its pending hints, load it, then trigger hints through a region's contact or
 * directly on the manager. The announced states and the clock show the outcome, and one test plays
 * the whole way from spawner to tap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/gate/TutorialManager.h"
#include "game/gate/TutorialRegion.h"
#include "game/soldiers/MeleeAttack.h"
#include "game/soldiers/SoldierMovement.h"
#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "platform/input/Pointer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/gate/GateWorld.h"

using Platform::Clock;

namespace {

class TutorialTest : public Testing::GateWorld {
protected:
    // Loads a level with these hints; the match stays in the menu, where nothing spawns.
    void LoadLevelWithHints(std::vector<TutorialState> hints) {
        // Set before the load, since loading is what hands the level's list to the manager.
        levels[0]->TutorialList = std::move(hints);
        LoadToMenu();
        // Subscribed after the load because the manager comes with the scene. A test that loads
        // again replaces the earlier observer.
        _observer = Hints().TutorialStateSubject().Subscribe(
            [this](const TutorialState& state) { announced.push_back(state); });
        // Drops whatever subscribing itself delivered, so the list holds just the changes a test
        // causes.
        announced.clear();
    }
    TutorialManager& Hints() { return *Registry().TutorialManager(); }

    // The region gets no collider, so physics cannot set it off; tests call OnTriggerContact
    // themselves. The state goes in by name, as scene data would give it.
    TutorialRegion& NewRegion(TutorialState state, bool oneTime = true) {
        auto& region = Create("Region").Add<TutorialRegion>();
        data.Set(region, "_tutorialState", std::string(Platform::NameOf(state)));
        data.Set(region, "_oneTimeTrigger", oneTime);
        return region;
    }
    Platform::Collider& Soldier(const char* tag) {
        auto& soldier = Create(tag);
        soldier.SetTag(tag);
        // Far from the gate, so that the contact a test makes by hand is the one that counts.
        soldier.Transform().SetPosition({0, 0, -50});
        return soldier.Add<Platform::BoxCollider>();
    }
    // An announced ally's trigger collider, as the templates carry it.
    Platform::Collider& AllyCollider(bool withTreasure) {
        auto& ally = NewAlly(withTreasure).Object();
        ally.SetTag("Ally");
        return ally.Add<Platform::BoxCollider>();
    }
    // True for whoever stopped the clock, not just for a hint; one test below relies on that.
    bool Paused() { return Clock::TimeScale() == 0.0f; }
    // A tap on no gate, in a corner of the screen.
    void PressAway() {
        // The press gets a frame of its own so that it is noticed. No frame follows the release,
        // and the checks after this call see the state as the press left it.
        Platform::Pointer::Press({5, 5});
        Frames();
        Platform::Pointer::Release({5, 5});
    }
    // Just what the spawner sets up on an ally's animation.
    std::shared_ptr<const Platform::AnimatorControllerAsset> SoldierController() {
        nlohmann::json asset = {{"parameters", {{{"name", "melee_attack_speed"}, {"type", "Float"}}}},
                                {"layers", {{{"name", "Base"}, {"states", {{{"name", "Idle"}}}}}}}};
        return std::static_pointer_cast<const Platform::AnimatorControllerAsset>(
            Platform::AnimatorControllerAsset::Make(asset, data));
    }

    // Hint states in the order they were announced, including the NONE that marks a hint's end.
    std::vector<TutorialState> announced;

private:
    std::shared_ptr<ZeltoGameKit::Core::Observer<TutorialState>> _observer;
};

TEST_F(TutorialTest, HintPausesUntilTheGateDoesWhatItAsks) {
    struct Case {
        TutorialState hint;
        const char* soldier;
        bool gateStartsOpen;
    };
    // Each lesson starts with the gate on the wrong side: OPEN with a closed gate and an ally,
    // CLOSE with an open gate and an enemy. On the right side the hint would be dropped without a
    // pause.
    for (const auto& c :
         {Case{TutorialState::OPEN, "Ally", false}, Case{TutorialState::CLOSE, "Enemy", true}}) {
        SCOPED_TRACE(std::string(Platform::NameOf(c.hint)));
        LoadLevelWithHints({c.hint});
        if (c.gateStartsOpen) OpenGate();
        auto& region = NewRegion(c.hint);

        region.OnTriggerContact(Soldier(c.soldier));
        EXPECT_TRUE(Paused());
        EXPECT_EQ(Hints().TutorialState(), c.hint);
        EXPECT_FALSE(region.Object().ActiveSelf()) << "a one-time region switches itself off";

        // OPEN meets a closed gate told to close, CLOSE an open gate told to open. The call names
        // the side where the gate already stands, so the pause has to hold.
        TheGate().SetState(c.gateStartsOpen);  // the gate changes, but not the way the hint asks
        EXPECT_TRUE(Paused());
        // No frame runs between the switch and the check, so the hint has to end on the switch
        // itself and not on the finished swing.
        TheGate().SwitchState();
        EXPECT_FALSE(Paused()) << "one tap ends the hint although the gate has not moved yet";
        EXPECT_EQ(Hints().TutorialState(), TutorialState::NONE);
        EXPECT_TRUE(Hints().Tutorials().empty());
        EXPECT_EQ(announced, std::vector<TutorialState>({c.hint, TutorialState::NONE}));
    }
}

TEST_F(TutorialTest, HintAlreadyCarriedOutIsDroppedForTheLevel) {
    LoadLevelWithHints({TutorialState::OPEN});
    OpenGate();
    NewRegion(TutorialState::OPEN).OnTriggerContact(Soldier("Ally"));
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Hints().Tutorials().empty());

    // With the gate closed again the hint would be due, so the missing pause can come only from
    // its having left the pending list.
    TheGate().SetState(false);
    Settle();
    NewRegion(TutorialState::OPEN).OnTriggerContact(Soldier("Ally"));
    EXPECT_FALSE(Paused()) << "the dropped hint never comes back";
    EXPECT_TRUE(announced.empty());
}

TEST_F(TutorialTest, HintListedTwiceShowsTwice) {
    LoadLevelWithHints({TutorialState::OPEN, TutorialState::OPEN});
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        // A new region each round, because a one-time region is inactive after it has fired.
        NewRegion(TutorialState::OPEN).OnTriggerContact(Soldier("Ally"));
        EXPECT_TRUE(Paused());
        TheGate().SwitchState();
        EXPECT_FALSE(Paused());
        // One showing uses up one entry: 2 - 1 = 1 is left after the first round and 2 - 2 = 0
        // after the second.
        EXPECT_EQ(Hints().Tutorials().size(), 2u - shown);
        // Without closing the gate, the second OPEN would count as carried out and be dropped
        // without a pause.
        TheGate().SetState(false);
        Settle();
    }
}

TEST_F(TutorialTest, RegionsFireOnlyForTheirSoldierAndOneTimeRegionsOnlyOnce) {
    LoadLevelWithHints({TutorialState::OPEN});
    auto& openRegion = NewRegion(TutorialState::OPEN);
    // OPEN is pending and the gate is closed, so this contact would pause the game if the region
    // ignored the soldier's tag. The next two contacts try a region without a hint and an ally at
    // a region meant for enemies.
    openRegion.OnTriggerContact(Soldier("Enemy"));
    NewRegion(TutorialState::NONE).OnTriggerContact(Soldier("Ally"));
    NewRegion(TutorialState::CLOSE).OnTriggerContact(Soldier("Ally"));
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(openRegion.Object().ActiveSelf()) << "still waiting for an ally";

    // CLOSE is not on the level's list, so neither of these regions can show anything. They differ
    // in the one-time flag alone: after the right soldier the repeating one stays active and the
    // other is off.
    auto& repeating = NewRegion(TutorialState::CLOSE, false);
    repeating.OnTriggerContact(Soldier("Enemy"));
    EXPECT_TRUE(repeating.Object().ActiveSelf());
    auto& notPending = NewRegion(TutorialState::CLOSE);
    notPending.OnTriggerContact(Soldier("Enemy"));
    EXPECT_FALSE(notPending.Object().ActiveSelf()) << "switched off although the hint was not pending";
    EXPECT_FALSE(Paused());
}

TEST_F(TutorialTest, LevelWithoutHintsNeverPauses) {
    LoadLevelWithHints({});
    NewRegion(TutorialState::OPEN).OnTriggerContact(Soldier("Ally"));
    // Opened in between so that each contact meets the gate on the side its hint would need. The
    // empty list is then the one reason for the silence.
    OpenGate();
    NewRegion(TutorialState::CLOSE).OnTriggerContact(Soldier("Enemy"));
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(announced.empty());
}

TEST_F(TutorialTest, UnknownHintCannotStart) {
    LoadLevelWithHints({});
    auto unknown = static_cast<TutorialState>(7);
    // Put on the list so that the trigger does not turn it away as merely not pending. The trigger
    // logs the error, leaves the clock running and still takes the entry off.
    Hints().SetTutorials({unknown});
    Hints().TriggerTutorial(unknown);
    EXPECT_TRUE(log.ExpectError("Unhandled tutorial state"));
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Hints().Tutorials().empty());
}

// A moving gate counts as the state it is moving to: closing is closed, opening is open.
TEST_F(TutorialTest, AClosingGateCountsAsClosedAndAnOpeningOneAsOpen) {
    // `dropped` is the hint the moving gate already satisfies, and `starts` is the opposite one,
    // which has to pause.
    struct Case {
        bool openFirst;
        GateState moving;
        TutorialState dropped;
        TutorialState starts;
    };
    for (auto c : {Case{true, GateState::Closing, TutorialState::CLOSE, TutorialState::OPEN},
                   Case{false, GateState::Opening, TutorialState::OPEN, TutorialState::CLOSE}}) {
        SCOPED_TRACE(std::string(Platform::NameOf(c.moving)));
        LoadLevelWithHints({TutorialState::OPEN, TutorialState::CLOSE});
        if (c.openFirst) OpenGate();
        // Turns the gate away from where it rests: with openFirst it stands open, is told to
        // close, and one frame later is Closing. CLOSE is then dropped and OPEN can start.
        TheGate().SetState(!c.openFirst);
        Frames();
        ASSERT_EQ(TheGate().GateState(), c.moving);

        Hints().TriggerTutorial(c.dropped);
        EXPECT_FALSE(Paused()) << "its lesson is already under way";
        EXPECT_EQ(Hints().Tutorials(), std::vector<TutorialState>{c.starts});
        Hints().TriggerTutorial(c.starts);
        EXPECT_TRUE(Paused());
        EXPECT_EQ(Hints().TutorialState(), c.starts);
        // Switching in mid-swing turns the gate round. A closing gate begins to open, which is
        // what the running OPEN hint waits for.
        TheGate().SwitchState();
        EXPECT_FALSE(Paused());
    }
}

TEST_F(TutorialTest, WithoutAGateAHintIsDroppedWithItsOwnLine) {
    LoadLevelWithHints({TutorialState::OPEN});
    // The destruction needs the following frame to take effect. After it TheGate() may not be
    // called, since it dereferences the registry's entry without a check.
    Platform::Scenes::Destroy(TheGate().Object());
    Frames();
    Hints().TriggerTutorial(TutorialState::OPEN);
    EXPECT_TRUE(log.ExpectError("Tutorial has no gate to watch: the level scene holds no Gate"));
    EXPECT_FALSE(log.ExpectError("Missing expected Gate component")) << "that line is the gate collider's";
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Hints().Tutorials().empty());
}

// The whole road: the spawner feeds an ally while the hint is pending, the ally runs into the region,
// the game pauses, and a tap on the gate lets it go on.
TEST_F(TutorialTest, TapOnTheGateEndsAHintDuringPlay) {
    data.templates["templates/ally"] = std::make_shared<Testing::CodeTemplate>(
        "templates/ally", [this](Testing::SceneBuilder&, Platform::SceneObject& ally) {
            ally.SetTag("Ally");
            ally.Add<Platform::BoxCollider>().SetTrigger(true);
            ally.Add<Platform::AnimationController>().SetController(SoldierController());
            // Registered under a name first, because the "ref" in the next line is looked up among
            // these objects.
            data.objects["ally"] = ally.shared_from_this();
            data.Set(ally.Add<MeleeAttack>(), "_animator", {{"ref", "ally"}});
            ally.Add<SoldierMovement>();
            ally.Add<Ally>();
        });
    allyTemplate = "templates/ally";
    // One ally and no chance of a treasure, so the run meets a single plain ally and the counts
    // below are exact.
    levels[0]->AlliesCount = 1;
    levels[0]->AlliesWithTreasureProbability = 0;
    LoadLevelWithHints({TutorialState::OPEN});
    auto& region = Create("Region");
    // On the far side of the gate from the camera, where the ally passes before it reaches the
    // doors.
    region.Transform().SetPosition({0, 0, 30});
    region.Add<Platform::BoxCollider>().SetTrigger(true);
    data.Set(region.Add<TutorialRegion>(), "_tutorialState", "OPEN");
    Manager().StartLevel();

    // 600 frames is just an upper limit; an ally that does not arrive in time fails the test here.
    ASSERT_TRUE(FramesUntil([this] { return Paused(); }, 600));
    ASSERT_EQ(Manager().Allies().size(), 1u);
    // Compared exactly after ten more frames, which works because a stopped clock moves the ally
    // by nothing at all.
    glm::vec3 pausedAt = Manager().Allies().front()->Transform().Position();
    Frames(10);
    EXPECT_EQ(Manager().Allies().front()->Transform().Position(), pausedAt) << "the ally waits";

    // The tap runs while the time scale is zero, so this also proves that gate input does not
    // depend on game time.
    Tap(RightDoor);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(IsOpenSide());
    EXPECT_TRUE(Hints().Tutorials().empty());
}

constexpr TutorialState Introductions[] = {TutorialState::DOUBLE_GATE, TutorialState::TREASURE,
                                           TutorialState::COMBO, TutorialState::FINAL_FIGHT};

// Introductions ask for nothing: the game runs on under them, and each shows once to a player, whatever
// the level, until its time is up.
TEST_F(TutorialTest, EachIntroductionShowsOnceToAPlayerWithoutHoldingTheGame) {
    for (TutorialState introduction : Introductions) {
        SCOPED_TRACE(std::string(Platform::NameOf(introduction)));
        // No hints are listed, which shows that an introduction does not need a place on the
        // level's list as a lesson does.
        LoadLevelWithHints({});
        EXPECT_FALSE(TutorialManager::IsIntroduced(introduction));
        Hints().TriggerTutorial(introduction);
        EXPECT_EQ(Hints().TutorialState(), introduction);
        EXPECT_FALSE(Paused());
        EXPECT_TRUE(TutorialManager::IsIntroduced(introduction));
        // Still there after 3.5 seconds and gone one second later, so its time has to run out
        // between 3.5 and 4.5 seconds. A change to that duration has to stay in this window.
        Frames(static_cast<int>(3.5f / FixedStep));
        EXPECT_EQ(Hints().TutorialState(), introduction) << "it stays a while to be read";
        Frames(static_cast<int>(1 / FixedStep));
        EXPECT_EQ(Hints().TutorialState(), TutorialState::NONE) << "and goes by itself";

        // A fresh load gives a new manager, so the memory that keeps the introduction away has to
        // come from the preferences.
        LoadLevelWithHints({});
        Hints().TriggerTutorial(introduction);
        EXPECT_TRUE(announced.empty()) << "a later level does not show it again";
    }
    // Bits 3 to 6 are set, 8 + 16 + 32 + 64 = 120. A changed bit position would make players see
    // introductions again.
    EXPECT_EQ(Platform::PreferenceStore::GetInt(TutorialManager::IntroducedKey), 0b1111000)
        << "one stored bit per introduction";
}

TEST_F(TutorialTest, AnIntroductionEndsOnATapAndALessonTakesItsPlace) {
    LoadLevelWithHints({TutorialState::OPEN});
    Hints().TriggerTutorial(TutorialState::DOUBLE_GATE);
    Hints().TriggerTutorial(TutorialState::COMBO);
    EXPECT_EQ(Hints().TutorialState(), TutorialState::COMBO) << "the newer introduction takes the overlay";
    PressAway();
    EXPECT_EQ(Hints().TutorialState(), TutorialState::NONE);

    Hints().TriggerTutorial(TutorialState::TREASURE);
    // Called on the gate directly, with no pointer press, to tell a moving gate from a tap on the
    // screen.
    TheGate().SwitchState();
    EXPECT_EQ(Hints().TutorialState(), TutorialState::TREASURE) << "the gate's switch is not the tap";
    Tap(RightDoor);
    EXPECT_EQ(Hints().TutorialState(), TutorialState::NONE) << "a tap that works the gate ends it too";
    // Closed and settled again, or the OPEN lesson below would be dropped as carried out instead
    // of pausing.
    TheGate().SetState(false);
    Settle();

    Hints().TriggerTutorial(TutorialState::FINAL_FIGHT);
    Hints().TriggerTutorial(TutorialState::OPEN);
    EXPECT_EQ(Hints().TutorialState(), TutorialState::OPEN);
    EXPECT_TRUE(Paused()) << "the lesson holds the game as ever";
    Hints().TriggerTutorial(TutorialState::COMBO);
    EXPECT_EQ(Hints().TutorialState(), TutorialState::OPEN) << "no introduction over a lesson";
    // A hint that takes another's place is announced directly: COMBO follows DOUBLE_GATE and OPEN
    // follows FINAL_FIGHT with no NONE between. NONE appears just where a tap ended the hint.
    EXPECT_EQ(announced,
              (std::vector<TutorialState>{TutorialState::DOUBLE_GATE, TutorialState::COMBO,
                                          TutorialState::NONE, TutorialState::TREASURE, TutorialState::NONE,
                                          TutorialState::FINAL_FIGHT, TutorialState::OPEN}));
}

TEST_F(TutorialTest, AnIntroductionLeavesTheTimeScaleToWhoeverHoldsTheGame) {
    LoadLevelWithHints({});
    Hints().TriggerTutorial(TutorialState::COMBO);
    Clock::SetTimeScale(0);  // the pause menu holds the game under it
    PressAway();
    EXPECT_EQ(Hints().TutorialState(), TutorialState::NONE);
    EXPECT_TRUE(Paused()) << "its going does not start the game again";
    // The clock is shared by the whole process, so the normal scale is put back for whatever runs
    // next.
    Clock::SetTimeScale(1);
}

TEST_F(TutorialTest, RegionsIntroduceTheDoubleGateToAnySoldierAndTheTreasureToItsCarrier) {
    LoadLevelWithHints({});
    // A repeating region, so that it is still active after the carrier has set it off.
    auto& treasure = NewRegion(TutorialState::TREASURE, false);
    treasure.OnTriggerContact(AllyCollider(false));
    treasure.OnTriggerContact(Soldier("Enemy"));
    EXPECT_TRUE(announced.empty()) << "a plain ally or an enemy carries no treasure";
    treasure.OnTriggerContact(AllyCollider(true));
    EXPECT_EQ(Hints().TutorialState(), TutorialState::TREASURE);
    EXPECT_TRUE(treasure.Object().ActiveSelf());
    // Clears the overlay, so the next check cannot be met by what the treasure left behind.
    PressAway();

    NewRegion(TutorialState::DOUBLE_GATE).OnTriggerContact(Soldier("Enemy"));
    EXPECT_EQ(Hints().TutorialState(), TutorialState::DOUBLE_GATE);
}

// The match itself introduces the combo (from two gate kills in a row, when it shows on the screen) and
// the final fight.
TEST_F(TutorialTest, TheComboAndTheFinalFightAreIntroducedWhenTheyFirstHappen) {
    LoadLevelWithHints({});
    Manager().StartLevel();
    NewEnemy();  // still on its way: the kills do not end the level's play
    Manager().OnEnemyKilledByGate(NewEnemy());
    EXPECT_TRUE(announced.empty()) << "one kill is no combo";
    Manager().OnEnemyKilledByGate(NewEnemy());
    EXPECT_EQ(Hints().TutorialState(), TutorialState::COMBO);
    PressAway();
    // With no ally the final fight would be lost as soon as the boss arrives.
    NewAlly();
    Manager().FinalFight();
    EXPECT_EQ(Hints().TutorialState(), TutorialState::FINAL_FIGHT);
    EXPECT_FALSE(Paused()) << "the charge goes on under it";
    // Called long before the introduction's time is up, so it is the end of the level that removes
    // it.
    Manager().LevelCompleted();
    EXPECT_EQ(Hints().TutorialState(), TutorialState::NONE) << "the win screen shows without it";
}

}  // namespace
