/*
 * Checks how soldiers move in each mode: toward the gate, to a place in the formation, and in
 * melee through the navigation agent. Each test starts from the menu with soldiers cloned from the
 * templates, sets speed and mode, enters a game state and then steps the world by a fixed time.
 * The mode chooses the kind of movement and the game state decides whether it runs, so most tests
 * check both a state that moves and one that does not.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>

#include "game/soldiers/SoldierMovement.h"
#include "platform/data/Fields.h"
#include "tests/game/soldiers/SoldiersWorld.h"

namespace {

using Platform::NavigationAgent;

class SoldierMovementTest : public Testing::SoldiersWorld {
protected:
    // Soldiers need the managers and the registry of scene 0, so the menu is loaded before each
    // test body.
    void SetUp() override { LoadToMenu(); }
    void Step(int frames = 1) {
        // A fixed 0.02 s per step makes distances predictable: speed 5 covers 0.1 in one step.
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }
    void EnterState(GameState state) {
        // The level is started first in each case, and the other states are entered from there.
        // For Game itself no further call is needed.
        Manager().StartLevel();
        if (state == GameState::FinalFight) Manager().FinalFight();
        if (state == GameState::LevelCompleted) Manager().LevelCompleted();
        if (state == GameState::LevelFailed) Manager().LevelFailed();
        ASSERT_EQ(Manager().GameState(), state);
    }
};

TEST_F(SoldierMovementTest, TowardGateRunsAlongTheSoldiersForwardOnlyInGame) {
    Enemy& enemy = NewEnemy({0, 0, 50});
    auto movement = enemy.Get<SoldierMovement>();
    movement->SetSpeed(5);
    // Half a turn about y points the soldier's forward from +z to -z, so running forward lowers z.
    enemy.Transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));

    Step();
    EXPECT_EQ(enemy.Transform().Position(), glm::vec3(0, 0, 50)) << "Menu: no run";
    EXPECT_EQ(RunParameter(enemy), 0);

    EnterState(GameState::Game);
    Step();
    // One step at speed 5 covers 5 * 0.02 = 0.1, from 50 to 49.9. The tolerance is for the
    // rotation, which leaves tiny rounding errors in x and z.
    EXPECT_NEAR(enemy.Transform().Position().z, 49.9f, 1e-4f);
    EXPECT_NEAR(enemy.Transform().Position().x, 0, 1e-4f);
    EXPECT_EQ(RunParameter(enemy), 5) << "the run parameter carries the speed";
}

TEST_F(SoldierMovementTest, TowardGateStandsInEveryStateButGame) {
    for (GameState state : {GameState::FinalFight, GameState::LevelCompleted, GameState::LevelFailed}) {
        SCOPED_TRACE(std::string(Platform::NameOf(state)));
        Enemy& enemy = NewEnemy({0, 0, 50});
        enemy.Get<SoldierMovement>()->SetSpeed(5);
        // Without allies the final fight would fail on its first step, and the enemy would be seen
        // standing only in LevelFailed.
        if (state == GameState::FinalFight) {
            FormationAlly({-2, 0, 0});
            FormationAlly({2, 0, 0});
        }
        EnterState(state);
        // Three steps at speed 5 would cover 0.3, enough to show if the enemy ran.
        Step(3);
        ASSERT_EQ(Manager().GameState(), state) << "the steps ran in the state under test";
        EXPECT_EQ(enemy.Transform().Position(), glm::vec3(0, 0, 50));
        EXPECT_EQ(RunParameter(enemy), 0);
    }
}

TEST_F(SoldierMovementTest, FormationStepLandsExactlyThenTakesTheFormationFacing) {
    // The ally stands 0.05 from its place while one step could cover 0.1, so the step has to be
    // cut short to land exactly.
    Ally& ally = NewAlly({0, 0, 0.05f});
    auto movement = ally.SoldierMovement();
    movement->SetSpeed(5);
    glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    movement->SetFormationDestination({0, 0, 0});
    movement->SetFormationRotation(facing);
    movement->SetMode(MovementMode::Formation);
    EnterState(GameState::Game);

    Step();
    EXPECT_EQ(ally.Transform().Position(), glm::vec3(0, 0, 0)) << "never past the place";
    EXPECT_EQ(RunParameter(ally), 5);

    // Arriving and turning take separate steps: the first still reports the speed as it walks, and
    // the second finds nothing left to walk, takes the facing and drops the run parameter to 0.
    Step();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(ally.Transform().Rotation(), facing)), 1.0f, 1e-5f);
    EXPECT_EQ(RunParameter(ally), 0);
}

TEST_F(SoldierMovementTest, FormationWalkFacesThePlaceAndHoldsOutsideGame) {
    Ally& ally = NewAlly({10, 0, 0});
    auto movement = ally.SoldierMovement();
    movement->SetSpeed(5);
    // No destination is set, and the walk is expected to head along -x toward the origin.
    movement->SetMode(MovementMode::Formation);

    Step();
    EXPECT_EQ(ally.Transform().Position(), glm::vec3(10, 0, 0)) << "Menu: no walk";

    EnterState(GameState::Game);
    Step();
    // One step from 10 at speed 5 gives 10 - 0.1 = 9.9, and the ally faces the way it walks.
    EXPECT_NEAR(ally.Transform().Position().x, 9.9f, 1e-4f);
    EXPECT_NEAR(ally.Transform().Forward().x, -1.0f, 1e-4f);
}

TEST_F(SoldierMovementTest, ModeChangesDriveTheNavigationAgent) {
    Ally& ally = NewAlly();
    auto movement = ally.SoldierMovement();
    auto agent = ally.Get<NavigationAgent>();
    // The third argument is the reach that the stopping distance is worked out from: 4 - 0.1 =
    // 3.9, and 4 - 0.5 = 3.5 once the margin is changed.
    ally.MeleeAttack()->Setup(1, 2, 4, 1, false);

    movement->SetMode(MovementMode::MeleeAttack);
    EXPECT_TRUE(agent->Enabled());
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 3.9f) << "just inside the attack range";
    data.Set(*movement, "_stopInsideReach", 0.5);
    // The distance is worked out when melee mode is entered, so the mode has to be left and
    // entered again for the new margin to count.
    movement->SetMode(MovementMode::TowardGate);
    movement->SetMode(MovementMode::MeleeAttack);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 3.5f) << "as far inside as the soldier's data says";

    movement->SetMode(MovementMode::Formation);
    EXPECT_FALSE(agent->Enabled());
    // Switched on by hand: if setting Formation a second time were acted on, it would switch the
    // agent off again.
    agent->SetEnabled(true);
    movement->SetMode(MovementMode::Formation);
    EXPECT_TRUE(agent->Enabled()) << "setting the current mode again does nothing";
}

// Stopping outside its reach an attacker would never strike: data may not set a margin below zero.
TEST_F(SoldierMovementTest, AStopMarginOutsideTheReachIsRefused) {
    // Keeps the text of a refusal, so that the test can check the message as well as the failed
    // read.
    struct Refusals : Testing::TestData {
        std::string problem;
        void Fail(std::string_view text) override { problem = text; }
    } context;
    Ally& ally = NewAlly();
    Platform::Fields fields;
    ally.SoldierMovement()->Reflect(fields);
    EXPECT_FALSE(fields.FindField("_stopInsideReach")->read(-0.5, context));
    EXPECT_EQ(context.problem, "-0.5 is outside its range 0 to 1000");
    // With the reach at 4, a distance of 3.9 shows the margin is still 0.1; had -0.5 been taken,
    // the agent would stop at 4.5.
    ally.MeleeAttack()->Setup(1, 2, 4, 1, false);
    ally.SoldierMovement()->SetMode(MovementMode::MeleeAttack);
    EXPECT_FLOAT_EQ(ally.Get<NavigationAgent>()->StoppingDistance(), 3.9f) << "the margin kept its value";
}

TEST_F(SoldierMovementTest, SpeedReachesTheAgentWhenThereIsOne) {
    Ally& ally = NewAlly();
    ally.SoldierMovement()->Setup(7);
    EXPECT_EQ(ally.SoldierMovement()->Speed(), 7);
    EXPECT_EQ(ally.Get<NavigationAgent>()->Speed(), 7);

    // The enemy template has no navigation agent, so here the speed is held by the movement alone.
    Enemy& enemy = NewEnemy();
    enemy.Get<SoldierMovement>()->SetSpeed(3);
    EXPECT_EQ(enemy.Get<SoldierMovement>()->Speed(), 3);
}

TEST_F(SoldierMovementTest, MeleeModeChasesTheTargetOnlyInTheFinalFight) {
    Ally& ally = NewAlly({0, 0, 0});
    auto movement = ally.SoldierMovement();
    auto agent = ally.Get<NavigationAgent>();
    auto& target = Create("Target");
    target.Transform().SetPosition({0, 0, 30});
    movement->SetSpeed(10);
    movement->SetMeleeTarget(target.Transform().Self());
    movement->SetMode(MovementMode::MeleeAttack);

    EnterState(GameState::Game);
    Step();
    EXPECT_FALSE(agent->HasDestination()) << "outside the final fight the agent keeps its last destination";

    Manager().FinalFight();
    Step(10);
    EXPECT_EQ(agent->Destination(), glm::vec3(0, 0, 30));
    EXPECT_GT(ally.Transform().Position().z, 0) << "the agent walks";
    EXPECT_EQ(RunParameter(ally), 10);

    target.Transform().SetPosition({5, 0, 30});
    // The object lives on until the end of the frame, so the next step still reads the position
    // set just above. The step after that finds no target and must leave the agent's destination
    // alone.
    Platform::Scenes::Destroy(target);
    Step();
    EXPECT_EQ(agent->Destination(), glm::vec3(5, 0, 30)) << "read on the frame it was destroyed";
    Step();
    EXPECT_EQ(agent->Destination(), glm::vec3(5, 0, 30)) << "a destroyed target leaves the last destination";
}

TEST_F(SoldierMovementTest, MeleeModeWithoutAgentReportsEveryFrame) {
    Enemy& enemy = NewEnemy();
    enemy.Get<SoldierMovement>()->SetMode(MovementMode::MeleeAttack);
    // The frame that NewEnemy ran came before the mode was set, so just these two steps report.
    // The game is still in the menu, so the report does not wait for a fight.
    Step(2);
    EXPECT_TRUE(log.ExpectError("Missing expected Nav Mesh Agent"));
    int reported = 0;
    // Adds 1 for each line that matches; the lines are still listed after ExpectError has accepted
    // one.
    for (auto& line : log.Errors()) reported += line == "Missing expected Nav Mesh Agent";
    EXPECT_EQ(reported, 2);
}

}  // namespace
