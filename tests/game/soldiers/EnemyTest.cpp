/*
 * Covers how an enemy ends: on the battleground, where it takes a formation ally with it, at the
 * castle, where it fails the level, and by the gate, where it scores. Most tests build the
 * formation and the enemies by hand and call OnTriggerContact() with a tagged volume, while the
 * last one lets the enemy run into a real trigger. Extra allies or enemies are often added only to
 * keep the final fight from starting, as it would change the state under test.
 */
#include <gtest/gtest.h>

#include "game/soldiers/Enemy.h"
#include "tests/game/soldiers/SoldiersWorld.h"

namespace {

class EnemyTest : public Testing::SoldiersWorld {
protected:
    // Loads to the menu only, so each test can build its soldiers first and call StartLevel() when
    // it needs the game running.
    void SetUp() override { LoadToMenu(); }
    // The manager's list is what counts as registered; a dead enemy must be gone from it at once,
    // before its object is destroyed.
    bool Registered(Enemy& enemy) {
        return std::ranges::find(Manager().Enemies(), enemy.Self<Enemy>()) != Manager().Enemies().end();
    }
};

TEST_F(EnemyTest, OnTheBattlegroundItTakesTheNearestFormationAllyWithIt) {
    settings->PointsPerEnemyKilled = 3;
    settings->EnemyDeathByCombatEffectTemplate = Effect("EnemyDeath");
    Ally& left = FormationAlly({-2, 0, 0});
    Ally& right = FormationAlly({2, 0, 0});
    Ally& far = FormationAlly({0, 0, -6});
    FormationAlly({0, 0, -9});  // a bystander keeps the final fight away
    Manager().StartLevel();
    Enemy& enemy = NewEnemy({0, 0, 1});

    // From (0, 0, 1), left and right are both about 2.24 away, far is 7 and the bystander 10. The
    // tie goes to the ally that joined first, and the formation drops from four to three.
    enemy.OnTriggerContact(Volume("Battleground"));

    EXPECT_FALSE(left.Object().ActiveSelf()) << "the first of two at the same distance";
    EXPECT_TRUE(right.Object().ActiveSelf());
    EXPECT_TRUE(far.Object().ActiveSelf());
    EXPECT_EQ(TheFormation().Allies().size(), 3u);
    EXPECT_FALSE(enemy.Object().ActiveSelf());
    EXPECT_FALSE(Registered(enemy));
    EXPECT_EQ(Manager().Points().CurrentPoints, 3);
    EXPECT_EQ(CountTagged("EnemyDeath"), 1);
}

// The victim dies first and its loss resets the combo, so the enemy then scores without the multiplier.
TEST_F(EnemyTest, OnTheBattlegroundTheVictimDiesFirstSoTheEnemyScoresWithoutTheCombo) {
    settings->PointsPerEnemyKilled = 3;
    FormationAlly({0, 0, 0});
    FormationAlly({0, 0, -9});  // a bystander keeps the final fight away
    NewEnemy();                 // and so does a living enemy
    Manager().StartLevel();
    for (int i = 0; i < 3; ++i) KillByGate(NewEnemy({0, 0, 30}));
    ASSERT_EQ(Manager().Combo(), 3);
    // Taken after the three gate kills, so the difference below is the battleground kill alone: 3
    // points, where a combo of three would have made 9.
    int before = Manager().Points().CurrentPoints;

    NewEnemy({0, 0, 1}).OnTriggerContact(Volume("Battleground"));
    EXPECT_EQ(Manager().Points().CurrentPoints - before, 3) << "x1, not the combo's x3";
    EXPECT_EQ(Manager().Combo(), std::nullopt);
}

TEST_F(EnemyTest, OnTheBattlegroundWithAnEmptyFormationItWalksOn) {
    Manager().StartLevel();
    Enemy& enemy = NewEnemy();
    // With no ally to take along, the contact does not kill the enemy: it stays active and
    // registered.
    enemy.OnTriggerContact(Volume("Battleground"));
    EXPECT_TRUE(enemy.Object().ActiveSelf());
    EXPECT_TRUE(Registered(enemy));
}

// Both deaths read the settings asset; a main scene that names none is reported, not a crash.
TEST_F(EnemyTest, WithoutASettingsAssetTheBattlegroundDeathsPlayOnDefaults) {
    Ally& ally = FormationAlly({0, 0, 0});
    FormationAlly({0, 0, -6});  // a bystander keeps the final fight away
    Manager().StartLevel();
    Enemy& enemy = NewEnemy({0, 0, 1});
    // Removed only after the soldiers exist and the level runs, so that just the two deaths meet
    // the absent settings.
    Registry().SetGameSettings(nullptr);

    enemy.OnTriggerContact(Volume("Battleground"));

    EXPECT_FALSE(ally.Object().ActiveSelf());
    EXPECT_FALSE(enemy.Object().ActiveSelf());
    EXPECT_FALSE(Registered(enemy));
    EXPECT_TRUE(log.ExpectError("Missing GameSettings asset"));
}

TEST_F(EnemyTest, TheCastleFailsTheLevelWhateverTheState) {
    Enemy& enemy = NewEnemy();
    enemy.OnTriggerContact(Volume("Castle"));
    EXPECT_EQ(Manager().GameState(), GameState::LevelFailed) << "even from the menu";

    Manager().StartLevel();
    enemy.OnTriggerContact(Volume("Castle"));
    EXPECT_EQ(Manager().GameState(), GameState::LevelFailed);
}

TEST_F(EnemyTest, GateDeathsPickTheirEffectAndScore) {
    settings->PointsPerEnemyKilled = 1;
    settings->PointsKillBetweenDoors = 10;
    settings->EnemyDeathByGateEffectTemplate = Effect("GateDeath");
    settings->EnemyDeathBetweenDoorsEffectTemplate = Effect("DoorsDeath");
    NewEnemy();  // keeps the final fight away
    Manager().StartLevel();

    KillByGate(NewEnemy({0, 0, 30}));
    EXPECT_EQ(CountTagged("GateDeath"), 1);
    EXPECT_EQ(Manager().Points().CurrentPoints, 1);

    KillByGate(NewEnemy({0, 0, 30}), true);
    EXPECT_EQ(CountTagged("DoorsDeath"), 1);
    // 1 from the first kill, then 10 for the doors and 1 for the kill make 12. A doubled kill
    // point would give 13 and a doubled bonus 22, so the second kill in a row is not multiplied
    // yet.
    EXPECT_EQ(Manager().Points().CurrentPoints, 12) << "bonus and plain points, combo x1";
    EXPECT_EQ(Manager().Combo(), 2);
}

TEST_F(EnemyTest, RunsIntoTheBattlegroundTrigger) {
    // Kept as a reference that empties on destruction, because the ally is gone when it is
    // checked.
    auto victim = FormationAlly({0, 0, -9}).Self<Ally>();
    FormationAlly({5, 0, -9});
    auto& battleground = Volume("Battleground");
    battleground.Transform().SetPosition({0, 0, 0});
    battleground.SetSize({20, 2, 2});
    Manager().StartLevel();
    Enemy& enemy = NewEnemy({0, 0, 5});
    enemy.Get<SoldierMovement>()->SetSpeed(10);
    // Half a turn about the vertical axis makes the enemy face -z, so that it runs from z = 5
    // towards the trigger at the origin.
    enemy.Transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    auto runner = enemy.Self<Enemy>();

    // Waiting for the runner's reference to empty covers the whole path: movement, trigger
    // contact, death and destruction. The ally straight ahead at (0, 0, -9) is nearer than the one
    // at x = 5, so it is the victim.
    ASSERT_TRUE(FramesUntil([&] { return !runner; }, 120)) << "it died on the battleground";
    EXPECT_FALSE(victim);
    EXPECT_EQ(TheFormation().Allies().size(), 1u);
}

}  // namespace
