/*
 * Plays final fights against the boss in the code-built match and checks how it shrinks, dies,
 * walks and is struck. Tests set the level, settings and positions first, because the scenes and
 * the boss are built from them, and then start the fight through FightBoss or step by step. Hits
 * are mostly dealt straight to the boss's health; the two suicide tests let the allies deal them.
 * The outcome is read from the game state, the effects found by tag and the error log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "game/soldiers/EnemyBoss.h"
#include "platform/core/Scenes.h"
#include "tests/game/soldiers/SoldiersWorld.h"

namespace {

class EnemyBossTest : public Testing::SoldiersWorld {
protected:
    // The boss of a final fight: it spawns on the one spawn point and walks to the destination. One
    // ally keeps the level from failing at once; it cannot reach the boss, so every hit is the test's.
    EnemyBoss& FightBoss() {
        // Both values go in before StartGame, whose level set-up puts the initial allies in place.
        // The melee range of 0 is what keeps that ally from striking.
        level->InitialAllies = 1;
        settings->FinalFightSoldierMeleeRange = 0;
        StartGame();
        Manager().FinalFight();
        Frames();  // the boss starts and announces itself
        auto boss = Manager().EnemyBoss();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
        // return a reference.
        EXPECT_TRUE(boss);
        return *boss;
    }
    // The child that shrinks. Its scale is separate from the boss's own transform, which only
    // walks and turns.
    Platform::Transform& Character(EnemyBoss& boss) { return *boss.Transform().Find("Character"); }
};

// The number of entries in afterEachHit is also the number of hits dealt, so the last entry must
// belong to the killing hit.
struct ShrinkCase {
    glm::vec3 scale;
    int hp;
    int damage;
    std::vector<glm::vec3> afterEachHit;
};

TEST_F(EnemyBossTest, ShrinksAStepPerHitAndDiesAfterTheLastShrink) {
    // One step is the x scale divided by the hit points, taken off all three axes: 2 / 4 = 0.5. It
    // counts hits and not damage, so damage 2 kills after two hits with the scale still at 1. In
    // the uneven case y and z start at 1, lose the same 0.5 each time and end at -1.
    const ShrinkCase cases[] = {
        {{2, 2, 2}, 4, 1, {{1.5f, 1.5f, 1.5f}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}}},
        {{2, 2, 2}, 4, 2, {{1.5f, 1.5f, 1.5f}, {1, 1, 1}}},
        {{2, 1, 1}, 4, 1, {{1.5f, 0.5f, 0.5f}, {1, 0, 0}, {0.5f, -0.5f, -0.5f}, {0, -1, -1}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << testCase.hp << ", damage " << testCase.damage);
        // Set before FightBoss, because the boss template copies this scale onto the character as
        // it is filled. Each round loads scene 0 again and gets a new boss.
        bossCharacterScale = testCase.scale;
        level->EnemyBossHP = testCase.hp;
        EnemyBoss& boss = FightBoss();
        auto& character = Character(boss);
        for (std::size_t hit = 0; hit < testCase.afterEachHit.size(); ++hit) {
            EXPECT_EQ(Manager().GameState(), GameState::FinalFight) << "alive before hit " << hit + 1;
            boss.Health()->MeleeAttackTargetTakeDamage(testCase.damage);
            EXPECT_EQ(character.LocalScale(), testCase.afterEachHit[hit]) << "after hit " << hit + 1;
        }
        // No frame has passed since the last hit, so these checks show what the hit itself did:
        // the level is won, the boss is switched off and the manager has let go of it.
        EXPECT_EQ(Manager().GameState(), GameState::LevelCompleted);
        EXPECT_FALSE(boss.Object().ActiveSelf());
        EXPECT_FALSE(Manager().EnemyBoss());
    }
}

// Three by default, or what the boss's data says, whatever the template's own scale.
TEST_F(EnemyBossTest, DeathEffectParticlesAreScaledAsTheBossSays) {
    AddTemplate("effects/BossDeath", [](Testing::SceneBuilder& scene, Platform::SceneObject& root) {
        root.SetTag("BossDeath");
        root.Transform().SetLocalScale(glm::vec3(0.25f));
        auto& particles = scene.Object("Particles", &root);
        particles.Transform().SetLocalScale(glm::vec3(0.5f));
        particles.Add<Platform::ParticleEffect>();
    });
    settings->EnemyDeathByCombatEffectTemplate = Template("effects/BossDeath");
    level->EnemyBossHP = 1;
    for (auto [scale, expected] :
         {std::pair{std::optional<float>(), 3.0f}, std::pair{std::optional(1.5f), 1.5f}}) {
        EnemyBoss& boss = FightBoss();
        // Set on the live boss but ahead of the killing hit, which is when the scale is used.
        // Without a value the first round expects 3.
        if (scale) data.Set(boss, "_deathEffectScale", *scale);
        boss.Health()->MeleeAttackTargetTakeDamage(1);
        auto effects = world.FindObjectsWithTag("BossDeath");
        ASSERT_EQ(effects.size(), 1u);
        // The expected scale replaces the 0.5 of the particle object; it is not multiplied with
        // it, and 3 * 0.5 = 1.5 would fail the first round.
        EXPECT_EQ(effects[0]->FindInChildren<Platform::ParticleEffect>()->Transform().LocalScale(),
                  glm::vec3(expected));
        // Cleared away so that the next round again finds exactly one effect by its tag.
        Platform::Scenes::Destroy(*effects[0]);
    }
}

TEST_F(EnemyBossTest, EachHitClonesTheImpactAndHitEffects) {
    EnemyBoss& boss = FightBoss();
    boss.Health()->MeleeAttackTargetTakeDamage(1);
    EXPECT_EQ(Manager().GameState(), GameState::FinalFight) << "no templates, no effects, no harm";

    // The templates are set while the fight is already on, so the boss has to look them up at each
    // hit. The first hit made no clones, which is why three hits leave two of each.
    settings->EnemyBossAttackEffectTemplate = Effect("BossImpact");
    settings->EnemyBossDeathByCombatEffectTemplate = Effect("BossHit");
    boss.Health()->MeleeAttackTargetTakeDamage(1);
    boss.Health()->MeleeAttackTargetTakeDamage(1);
    auto impacts = world.FindObjectsWithTag("BossImpact");
    ASSERT_EQ(impacts.size(), 2u);
    // The impact effect belongs at the Impact child, which sits at (0, 2, 1) from the boss, and
    // the hit effect at the boss's own position. The offset keeps the two from being mistaken for
    // each other.
    EXPECT_EQ(impacts[0]->Transform().Position(), boss.Transform().Find("Impact")->Position());
    auto hits = world.FindObjectsWithTag("BossHit");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->Transform().Position(), boss.Transform().Position());
}

TEST_F(EnemyBossTest, WalksToItsDestinationOnlyInTheFinalFight) {
    spawnPoints = {{0, 0, 60}};
    bossDestination = {0, 0, 50};
    settings->EnemyBossSpeed = 6;
    EnemyBoss& boss = FightBoss();
    float z = boss.Transform().Position().z;
    EXPECT_LT(z, 60) << "it walked on its first frame";
    EXPECT_NEAR(boss.Transform().Forward().z, -1, 1e-4f) << "facing the destination";
    EXPECT_EQ(RunParameter(boss), 6);

    ASSERT_TRUE(FramesUntil([&] { return boss.Transform().Position() == bossDestination; }, 200));
    // The frame that reaches the destination may still count as walking, so one more passes before
    // the run parameter is read.
    Frames();
    EXPECT_EQ(RunParameter(boss), 0) << "arrived";

    // Moved 5 units off the destination, so that a boss still walking would show it within the ten
    // frames.
    boss.Transform().SetPosition({0, 0, 55});
    Manager().LevelFailed();
    Frames(10);
    EXPECT_EQ(boss.Transform().Position(), glm::vec3(0, 0, 55)) << "stands once the fight is over";
    EXPECT_EQ(RunParameter(boss), 0);
}

TEST_F(EnemyBossTest, NeverStrikesAndTheAlliesSuicideStrikesFinishIt) {
    // FightBoss is not used here, since it would set the melee range to 0. The boss spawns on its
    // destination, 3 units away and inside the range of 4, so nobody has to walk far. Two hit
    // points for two allies means both strikes are needed.
    settings->FinalFightSoldierSuicideAttack = true;
    settings->FinalFightSoldierMeleeRange = 4;
    spawnPoints = {{0, 0, 3}};
    bossDestination = {0, 0, 3};
    level->EnemyBossHP = 2;
    level->InitialAllies = 2;
    settings->FormationDistanceBetweenAllies = 1;
    LoadToMenu();
    // The listeners go on while the menu shows, when the allies already stand in the formation, so
    // that no hit in the fight is missed.
    int allyHits = 0;
    for (auto& ally : TheFormation().Allies())
        ally->Health()->OnMeleeAttackReceived().AddListener([&] { ++allyHits; });
    Manager().StartLevel();
    Manager().FinalFight();

    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::LevelCompleted; }, 30));
    EXPECT_EQ(allyHits, 0) << "the boss never strikes";
    EXPECT_TRUE(Manager().Allies().empty()) << "both allies spent themselves";
}

TEST_F(EnemyBossTest, TheLastAllysSuicideWinsRatherThanLoses) {
    settings->FinalFightSoldierSuicideAttack = true;
    spawnPoints = {{0, 0, 3}};
    bossDestination = {0, 0, 3};
    level->EnemyBossHP = 1;
    level->InitialAllies = 1;
    LoadToMenu();
    Manager().StartLevel();
    Manager().FinalFight();
    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() != GameState::FinalFight; }, 30));
    EXPECT_EQ(Manager().GameState(), GameState::LevelCompleted);
    // One strike ends both the boss and the last ally. The final state alone would not show a
    // brief pass through LevelFailed, so the log is searched for it too.
    EXPECT_FALSE(log.HasInfo("GameManager - New Game State: LevelFailed"));
}

TEST_F(EnemyBossTest, MissingSceneDataIsReported) {
    bossDestination = {0, 0, 60};
    // Replaces the level scene with one that has a spawn point, which the boss still needs, but no
    // destination, and a gate without its animation controller.
    loader->scenes[1] = [this](Testing::SceneBuilder& scene) {
        auto& point = scene.Object("SpawnPoint");
        point.SetTag("SpawnPoint");
        point.Transform().SetPosition({0, 0, 60});
        scene.Object("Gate").Add<Gate>();
    };
    // An empty template: it can be cloned, yet has no ParticleEffect to scale when the boss dies.
    AddTemplate("effects/Plain", [](Testing::SceneBuilder&, Platform::SceneObject&) {});
    settings->EnemyDeathByCombatEffectTemplate = Template("effects/Plain");
    level->EnemyBossHP = 1;
    EnemyBoss& boss = FightBoss();
    EXPECT_TRUE(log.ExpectError("Missing EnemyBossDestination object for current enemy boss!"));
    EXPECT_TRUE(log.ExpectError("Missing expected AnimationController component on the gate"));
    EXPECT_EQ(boss.Transform().Position(), glm::vec3(0, 0, 60)) << "it stands where it came";

    boss.Health()->MeleeAttackTargetTakeDamage(1);
    EXPECT_TRUE(log.ExpectError(
        "Missing ParticleEffect in EnemyDeathByCombatEffectTemplate for current enemy boss!"));
    // The missing particles are reported, but they do not keep the death from winning the level.
    EXPECT_EQ(Manager().GameState(), GameState::LevelCompleted);
}

}  // namespace
