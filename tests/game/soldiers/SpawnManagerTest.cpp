/*
 * Checks how a level's settings turn into gates, allies, enemies and a boss by running a small
 * world frame by frame and counting what stands in it. A test fills in the level, settings and
 * spawn points first, because the load reads them. LoadToMenu then stops at the menu, while
 * StartGame goes on into play, and Frames steps the time, with 30 frames to half a second. Several
 * tests take chance out with equal interval bounds, probabilities of 0 or 1, or a fixed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/soldiers/SpawnManager.h"
#include "tests/game/soldiers/SoldiersWorld.h"

namespace {

class SpawnManagerTest : public Testing::SoldiersWorld {
protected:
    static int Treasures() {
        int count = 0;
        for (auto& ally : Platform::World::Current().FindAll<Ally>()) count += ally->HasTreasure();
        return count;
    }
};

TEST_F(SpawnManagerTest, SetUpLoadsTheLevelsGateScene) {
    for (bool doubleGate : {false, true}) {
        SCOPED_TRACE(doubleGate ? "double gate" : "single gate");
        level->DoubleGate = doubleGate;
        loader->loaded.clear();
        LoadToMenu();
        EXPECT_EQ(loader->loaded, std::vector<int>({0, doubleGate ? 2 : 1}));
        EXPECT_TRUE(Registry().Gate()) << "the registry found the level's gate";
    }
}

// The level's data, not a switch, decides how its gates stand: at rest in the controller's default state
// from the first frame, with no state change raised before the first tap.
TEST_F(SpawnManagerTest, ALevelsGateControllerSetsHowEveryGateStarts) {
    levelGates = 2;
    for (bool ownController : {false, true}) {
        SCOPED_TRACE(ownController ? "the level's controller" : "the scene's controller");
        level->GateController =
            ownController ? MakeController(nlohmann::json::parse(
                                R"({"parameters": [{"name": "open", "type": "Bool", "default": true}],
                                                        "layers": [{"name": "Base", "defaultState": "Opened",
                                                                    "states": [{"name": "Closed"}, {"name": "Opened"}]}]})"))
                          : nullptr;
        LoadToMenu();
        int changes = 0;
        auto gates = Platform::Scenes::FindAll<Gate>();
        ASSERT_EQ(gates.size(), 2u);
        // Listening starts after the load and before StartLevel, so the count covers the start of
        // play and the 30 frames after it. A gate that reached its state by a transition in that
        // time would raise it above 0.
        for (auto& gate : gates) gate->OnGateStateChanged().AddListener([&changes] { ++changes; });
        Manager().StartLevel();
        Frames(30);
        for (auto& gate : gates) {
            EXPECT_EQ(gate->GateState(), ownController ? GateState::Open : GateState::Close);
            EXPECT_EQ(gate->Get<Platform::AnimationController>()->CurrentStateName(0),
                      ownController ? "Opened" : "Closed");
        }
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(SpawnManagerTest, SetUpPlacesTheFirstAlliesAndHandsOverTheTutorial) {
    level->AlliesCount = 3;
    level->EnemiesCount = 6;
    level->InitialAllies = 4;
    level->AlliesWithTreasureProbability = 1;
    level->TutorialList = {TutorialState::OPEN, TutorialState::CLOSE};
    LoadToMenu();

    auto& allies = TheFormation().Allies();
    ASSERT_EQ(allies.size(), 4u);
    EXPECT_EQ(allies[0]->Transform().Position(), glm::vec3(-4.5f, 0, 0)) << "already on its grid place";
    EXPECT_EQ(allies[3]->Transform().Position(), glm::vec3(4.5f, 0, 0));
    EXPECT_EQ(Treasures(), 0) << "first allies never carry a treasure";
    EXPECT_EQ(Spawner().TotalRemainingSoldiers(), 9) << "first allies are not counted";
    EXPECT_EQ(Spawner().OriginalTotalSoldiers(), 9);
    EXPECT_FALSE(Spawner().AllSoldierSpawned());
    EXPECT_EQ(Registry().TutorialManager()->Tutorials(), level->TutorialList);
    EXPECT_EQ(allies[0]->SoldierMovement()->Speed(), level->SoldierSpeed);
    EXPECT_EQ(allies[0]->MeleeAttack()->AttackRange(), settings->FinalFightSoldierMeleeRange);
}

TEST_F(SpawnManagerTest, TimedSpawnsComeOnEachExpiryFromTheFirstFrameOfGame) {
    level->AlliesCount = 3;
    // Equal bounds leave nothing to draw. Half a second is 30 frames, so the spawns are due on
    // game frames 1, 31 and 61.
    level->SpawnIntervalMin = level->SpawnIntervalMax = 0.5f;
    LoadToMenu();
    Frames(10);
    EXPECT_EQ(CountTagged("Ally"), 0) << "nothing spawns in the menu";

    Manager().StartLevel();
    Frames();
    EXPECT_EQ(CountTagged("Ally"), 1);
    Frames(29);
    EXPECT_EQ(CountTagged("Ally"), 1);
    Frames(1);
    EXPECT_EQ(CountTagged("Ally"), 2);
    EXPECT_FALSE(Spawner().AllSoldierSpawned());
    Frames(30);
    EXPECT_EQ(CountTagged("Ally"), 3);
    EXPECT_TRUE(Spawner().AllSoldierSpawned());
    EXPECT_EQ(Spawner().TotalRemainingSoldiers(), 0);
    Frames(60);
    EXPECT_EQ(CountTagged("Ally"), 3);
}

TEST_F(SpawnManagerTest, SpawnsBothKindsUntilBothCountsAreUsedAndSetsThemUp) {
    level->AlliesCount = 6;
    level->EnemiesCount = 6;
    level->SoldierSpeed = 0;  // they stay on the spawn points
    // A zero interval takes the wait out, so the 12 soldiers fit into the 20 frames below
    // whichever kind the draws pick first.
    level->SpawnIntervalMin = level->SpawnIntervalMax = 0;
    spawnPoints = {{-10, 0, 60}, {10, 0, 60}};
    StartGame();
    Frames(20);

    EXPECT_EQ(CountTagged("Ally"), 6);
    EXPECT_EQ(CountTagged("Enemy"), 6);
    EXPECT_TRUE(Spawner().AllSoldierSpawned());
    for (auto& enemy : world.FindAll<Enemy>()) {
        float x = enemy->Transform().Position().x;
        EXPECT_TRUE(x == -10 || x == 10) << "on a spawn point";
    }
}

TEST_F(SpawnManagerTest, TreasureFollowsTheProbability) {
    // The two ends of the range make the roll certain; a value between them could not be checked
    // against a fixed number.
    for (float probability : {0.0f, 1.0f}) {
        SCOPED_TRACE(probability);
        level->AlliesCount = 8;
        level->AlliesWithTreasureProbability = probability;
        level->SpawnIntervalMin = level->SpawnIntervalMax = 0;
        StartGame();
        Frames(10);
        ASSERT_EQ(CountTagged("Ally"), 8);
        EXPECT_EQ(Treasures(), probability == 0 ? 0 : 8);
    }
}

TEST_F(SpawnManagerTest, PendingCloseSpawnsAnEnemyWheneverNoneLivesEvenPastTheCount) {
    level->AlliesCount = 1;  // keeps the final fight away
    level->EnemiesCount = 1;
    level->TutorialList = {TutorialState::CLOSE};
    StartGame();
    Frames(3);
    ASSERT_EQ(Manager().Enemies().size(), 1u) << "one at a time";

    // The first enemy has used up the count of 1, so its replacement takes the count from 0 to -1.
    // Clamping that at 0 would leave a total of 1, for the ally still due.
    KillByGate(*Manager().Enemies().front());
    Frames(2);
    EXPECT_EQ(Manager().Enemies().size(), 1u);
    EXPECT_EQ(Spawner().TotalRemainingSoldiers(), 0) << "one ally left and the enemies at -1: not clamped";
}

TEST_F(SpawnManagerTest, PendingOpenSpawnsAnAllyOnlyWhenEveryLivingAllyStandsInTheFormation) {
    level->AlliesCount = 5;
    level->TutorialList = {TutorialState::OPEN};
    StartGame();
    // With no ally alive, the condition holds for lack of a counterexample, so the first one
    // comes. It is not in the formation yet, and that blocks the next through the remaining
    // frames.
    Frames(3);
    ASSERT_EQ(Manager().Allies().size(), 1u);

    TheFormation().AddAlly(*Manager().Allies().front());
    Frames(2);  // spawned on the first, announced at the start of the second
    EXPECT_EQ(Manager().Allies().size(), 2u);
    Frames(3);
    EXPECT_EQ(Manager().Allies().size(), 2u) << "the second is still on its way";
}

TEST_F(SpawnManagerTest, PendingOpenKeepsSpawningAlliesPastTheCount) {
    level->AlliesCount = 1;
    level->EnemiesCount = 1;  // keeps the final fight away
    level->TutorialList = {TutorialState::OPEN};
    StartGame();
    // Each pass puts the newest ally into the formation, which opens the way for one more. No
    // frame follows the last AddAlly, so exactly 3 have spawned when the total is read: 1 - 3 = -2
    // for the allies, plus 1 enemy, gives -1.
    for (std::size_t spawned = 1; spawned <= 3; ++spawned) {
        Frames(2);
        ASSERT_EQ(Manager().Allies().size(), spawned);
        TheFormation().AddAlly(*Manager().Allies().back());
    }
    EXPECT_EQ(Spawner().TotalRemainingSoldiers(), -1) << "allies at -2, one enemy left: not clamped";
}

// The countdown stands still while a step is pending and goes on from where it stood afterwards.
TEST_F(SpawnManagerTest, APendingTutorialStepHoldsTheSpawnCountdown) {
    level->EnemiesCount = 3;
    level->SoldierSpeed = 0;  // the enemy lives on its spawn point
    level->SpawnIntervalMin = level->SpawnIntervalMax = 0.5f;
    StartGame();
    Frames();
    ASSERT_EQ(CountTagged("Enemy"), 1);
    Registry().TutorialManager()->SetTutorials({TutorialState::CLOSE});  // an enemy lives: nothing spawns
    // 120 frames are four intervals. Had the countdown run on under the pending step, it would be
    // long over and the next enemy would come within the 25 frames below. Held, it still needs
    // about 30, so 25 are too few and 35 are enough.
    Frames(120);
    ASSERT_EQ(CountTagged("Enemy"), 1);
    Registry().TutorialManager()->SetTutorials({});
    Frames(25);
    EXPECT_EQ(CountTagged("Enemy"), 1) << "half a second was left when the step came";
    Frames(10);
    EXPECT_EQ(CountTagged("Enemy"), 2);
}

TEST_F(SpawnManagerTest, ReversedSpawnBoundsDrawBetweenThem) {
    level->AlliesCount = 12;
    level->SoldierSpeed = 0;
    level->SpawnIntervalMin = 2;
    level->SpawnIntervalMax = 1;
    StartGame();
    std::vector<int> gaps;
    int sinceLast = 0;
    for (int frame = 0; frame < 2000 && CountTagged("Ally") < 12; ++frame) {
        int before = CountTagged("Ally");
        Frames();
        ++sinceLast;
        if (CountTagged("Ally") > before) {
            // The first spawn comes at the start of play and not after an interval, so its wait is
            // left out and 12 allies give 11 gaps. The limit of 2000 frames leaves room, since 11
            // gaps of 121 frames take 1331.
            if (before > 0) gaps.push_back(sinceLast);
            sinceLast = 0;
        }
    }
    ASSERT_EQ(gaps.size(), 11u);
    for (int gap : gaps) {
        EXPECT_GE(gap, 60);
        EXPECT_LE(gap, 121);
    }
    // Stuck at 2 seconds, the gaps would be about 120 frames. With even draws between 60 and 120,
    // the chance that 11 gaps in a row reach 110 is one sixth to the 11th power.
    EXPECT_LT(*std::ranges::min_element(gaps), 110) << "the draws are not stuck on one bound";
}

// A draw of exactly one half is an ally's. The seed below makes the next draw exactly 0.5.
TEST_F(SpawnManagerTest, ADrawOfExactlyOneHalfSpawnsAnAlly) {
    constexpr std::uint32_t HalfFirst = 36733251;
    level->AlliesCount = 1;
    level->EnemiesCount = 1;
    level->SpawnIntervalMin = level->SpawnIntervalMax = 10;
    StartGame();
    // Reading the value uses it up, so the seed is set again after the check to put 0.5 back in
    // front. Seeding comes after StartGame because a draw during the load would shift the
    // sequence. With one soldier of each kind due, neither count forces the choice.
    Platform::GlobalRandom::Seed(HalfFirst);
    ASSERT_EQ(Platform::GlobalRandom::Value(), 0.5f);
    Platform::GlobalRandom::Seed(HalfFirst);
    Frames();
    EXPECT_EQ(CountTagged("Ally"), 1);
    EXPECT_EQ(CountTagged("Enemy"), 0);
}

// Every step that needs the formation reports its absence and is skipped; nothing crashes.
TEST_F(SpawnManagerTest, AMainSceneWithoutAFormationIsReportedAndPlays) {
    withFormation = false;
    level->InitialAllies = 2;
    level->AlliesCount = 3;
    level->EnemiesCount = 3;
    level->TutorialList = {TutorialState::OPEN};
    LoadToMenu();
    EXPECT_TRUE(log.ExpectError("Missing expected Formation component"));
    EXPECT_EQ(CountTagged("Ally"), 0) << "the first allies are not placed";
    EXPECT_EQ(Registry().TutorialManager()->Tutorials(), level->TutorialList)
        << "the rest of the set-up runs";

    Manager().StartLevel();
    Frames(5);
    EXPECT_EQ(CountTagged("Ally"), 0) << "no ally is sent to a formation that is not there";
    // Errors logged so far are dropped, so the expectation after the contacts can be met by a new
    // report alone.
    log.Clear();

    Ally& ally = NewAlly();
    Enemy& enemy = NewEnemy();
    auto& battleground = Volume("Battleground");
    ally.OnTriggerContact(battleground);
    enemy.OnTriggerContact(battleground);
    EXPECT_TRUE(log.ExpectError("Missing expected Formation component"));
    EXPECT_TRUE(ally.Object().ActiveSelf());
    EXPECT_TRUE(enemy.Object().ActiveSelf()) << "no victim, so the enemy runs on";
}

// Pairs spawn points with the place where the boss must appear. That place is a running midpoint:
// start at the first point, then move halfway to each next one. For x = 0, 0, 8 this gives 0, then
// 4; for 8, 0, 0 it gives 4, then 2. The order of the points therefore matters, and a plain mean,
// about 2.67 for both, would fail.
struct BossPointCase {
    std::vector<glm::vec3> points;
    glm::vec3 boss;
};

TEST_F(SpawnManagerTest, BossComesOnceWithTheFinalFightAtTheFoldOfTheSpawnPoints) {
    settings->EnemyBossSpeed = 7;
    level->EnemyBossHP = 3;
    const BossPointCase cases[] = {
        {{{4, 0, 60}}, {4, 0, 60}},
        {{{0, 0, 60}, {8, 0, 40}}, {4, 0, 50}},
        {{{0, 0, 60}, {0, 0, 60}, {8, 0, 60}}, {4, 0, 60}},
        {{{8, 0, 60}, {0, 0, 60}, {0, 0, 60}}, {2, 0, 60}},
    };
    for (const auto& testCase : cases) {
        spawnPoints = testCase.points;
        bossDestination = testCase.boss;  // so that it does not walk off before it is measured
        StartGame();
        Manager().FinalFight();
        auto bosses = world.FindAll<EnemyBoss>();
        ASSERT_EQ(bosses.size(), 1u);
        EXPECT_EQ(bosses[0]->Transform().Position(), testCase.boss);
        EXPECT_EQ(bosses[0]->Health()->Hp(), 3);
        Manager().StartLevel();
        Manager().LevelCompleted();
        EXPECT_EQ(world.FindAll<EnemyBoss>().size(), 1u) << "no boss but on the final fight";
    }
}

TEST_F(SpawnManagerTest, TheBossTakesTheFirstSpawnPointsRotation) {
    spawnPoints = {{0, 0, 60}, {8, 0, 40}};
    spawnRotations = {glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
                      glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0))};
    bossDestination = {4, 0, 50};  // where it spawns, so that it does not turn to walk
    StartGame();
    Manager().FinalFight();
    auto bosses = world.FindAll<EnemyBoss>();
    ASSERT_EQ(bosses.size(), 1u);
    glm::quat rotation = bosses[0]->Transform().Rotation();
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and the absolute value is taken because q and -q are the same rotation. The second point's
    // rotation would give cos 45° = 0.71, and one halfway between them cos 22.5° = 0.92.
    EXPECT_NEAR(std::abs(glm::dot(rotation, spawnRotations[0])), 1.0f, 1e-5f);
}

TEST_F(SpawnManagerTest, ClonesWithoutTheExpectedComponentsAreReported) {
    // The templates are replaced before the load clones them. This ally lacks both movement and
    // attack, and both reports are expected, so the first missing component must not end its
    // set-up early.
    AddTemplate("templates/ally",
                [](Testing::SceneBuilder&, Platform::SceneObject& ally) { ally.Add<Ally>(); });
    AddTemplate("templates/boss", [](Testing::SceneBuilder&, Platform::SceneObject&) {});
    level->InitialAllies = 1;
    LoadToMenu();
    EXPECT_TRUE(log.ExpectError("Missing SoldierMovement component for current soldier!"));
    EXPECT_TRUE(log.ExpectError("Missing MeleeAttack component for current ally!"));
    EXPECT_EQ(TheFormation().Allies().size(), 1u) << "the clone stays";

    Manager().StartLevel();
    Manager().FinalFight();
    EXPECT_TRUE(log.ExpectError("Missing EnemyBoss component for current enemy boss!"));
}

}  // namespace
