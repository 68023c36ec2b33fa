/*
 * Follows an ally from joining the formation on the battleground, with or without a treasure, to
 * its deaths in combat, by the gate and through Kill(). The fixture loads to the menu, counts
 * earned allies, and looks an ally up in two separate lists: the formation's and the match
 * manager's. The death tests expect the dying ally to leave the manager's list and be deactivated
 * within the call, while the object itself is destroyed only as the frame ends.
 */
#include <gtest/gtest.h>

#include "game/match/CacheManager.h"
#include "game/soldiers/Ally.h"
#include "tests/game/soldiers/SoldiersWorld.h"

namespace {

class AllyTest : public Testing::SoldiersWorld {
protected:
    void SetUp() override {
        LoadToMenu();
        // Has to follow the load, which brings the manager whose event is listened to.
        Manager().OnAllyEarned.AddListener([this] { ++earned; });
    }
    bool InFormation(Ally& ally) {
        return std::ranges::find(TheFormation().Allies(), ally.Self<Ally>()) != TheFormation().Allies().end();
    }
    bool Registered(Ally& ally) {
        return std::ranges::find(Manager().Allies(), ally.Self<Ally>()) != Manager().Allies().end();
    }

    int earned = 0;
};

TEST_F(AllyTest, JoinsOnTheBattlegroundOnlyInGameAndOnlyOnce) {
    auto& battleground = Volume("Battleground");
    Ally& ally = NewAlly();
    NewEnemy();  // a living enemy keeps the final fight away

    // The same ally is used throughout, so a contact that is turned down must leave it able to
    // join later.
    ally.OnTriggerContact(battleground);
    EXPECT_FALSE(InFormation(ally)) << "Menu";
    Manager().StartLevel();
    Manager().LevelCompleted();
    ally.OnTriggerContact(battleground);
    EXPECT_FALSE(InFormation(ally)) << "LevelCompleted";

    Manager().StartLevel();
    ally.OnTriggerContact(Volume("Ground"));
    EXPECT_FALSE(InFormation(ally)) << "another tag";
    ally.OnTriggerContact(battleground);
    EXPECT_TRUE(InFormation(ally));
    EXPECT_EQ(ally.SoldierMovement()->Mode(), MovementMode::Formation);
    // A second contact must neither add the ally again nor count it as earned again: the size and
    // the counter both stay at 1.
    ally.OnTriggerContact(battleground);
    EXPECT_EQ(TheFormation().Allies().size(), 1u);
    EXPECT_EQ(earned, 1);
}

TEST_F(AllyTest, DoesNotJoinDuringTheFinalFight) {
    Ally& ally = NewAlly();
    Manager().StartLevel();
    Manager().FinalFight();
    ally.OnTriggerContact(Volume("Battleground"));
    EXPECT_FALSE(InFormation(ally));
    EXPECT_EQ(earned, 0);
}

TEST_F(AllyTest, ATreasureIsPaidForThenHidden) {
    settings->CoinsPerAllyWithTreasure = 10;
    settings->PointsPerAllyWithTreasure = 4;
    NewEnemy();
    Manager().StartLevel();
    // An ally without a treasure pays nothing, so the 10 coins and 4 points below come from the
    // carrier alone.
    Ally& plain = NewAlly();
    plain.OnTriggerContact(Volume("Battleground"));
    EXPECT_EQ(CacheManager::GetCoins(), 0);
    EXPECT_EQ(Manager().Points().CurrentPoints, 0);

    Ally& carrier = NewAlly({0, 0, 40}, "templates/allyWithTreasure");
    // Fetched before the contact so that the same object can be checked afterwards. Hiding only
    // deactivates it, so HasTreasure() still finds it.
    auto treasure = carrier.Transform().Find("Treasure");
    ASSERT_TRUE(carrier.HasTreasure());
    carrier.OnTriggerContact(Volume("Battleground"));
    EXPECT_EQ(CacheManager::GetCoins(), 10);
    EXPECT_EQ(Manager().Points().CurrentPoints, 4);
    EXPECT_FALSE(treasure->Object().ActiveSelf());
    EXPECT_TRUE(carrier.HasTreasure()) << "hiding the treasure keeps it";
}

TEST_F(AllyTest, CombatDeathReportsThenLeavesAnEffectAndGoes) {
    settings->AllyDeathByCombatEffectTemplate = Effect("CombatDeath");
    Ally& ally = FormationAlly({3, 0, 0});
    // This reference empties itself when the ally is destroyed, so it can still be tested after
    // the frame, when the plain C++ reference must not be used.
    Platform::Ref<Ally> ref = ally.Self<Ally>();

    // One point of damage kills. The checks up to the effect's position run before a frame has
    // passed, so all of it must happen inside this call.
    ally.Health()->MeleeAttackTargetTakeDamage(1);
    EXPECT_FALSE(Registered(ally));
    EXPECT_FALSE(InFormation(ally));
    EXPECT_FALSE(ally.Object().ActiveSelf());
    auto effects = world.FindObjectsWithTag("CombatDeath");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->Transform().Position(), glm::vec3(3, 0, 0));
    Frames();
    EXPECT_FALSE(ref) << "destroyed at the end of the frame";
    EXPECT_EQ(CountTagged("CombatDeath"), 1) << "the effect outlives the ally";
}

TEST_F(AllyTest, GateDeathsPickTheirEffectAndReportAlike) {
    settings->AllyDeathByGateEffectTemplate = Effect("GateDeath");
    settings->AllyDeathBetweenDoorsEffectTemplate = Effect("DoorsDeath");
    Manager().StartLevel();
    // Each round looks for exactly one effect with its own tag, so a death that picked the other
    // template would fail.
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "between the doors" : "by the gate");
        Ally& ally = FormationAlly({0, 0, 5});
        KillByGate(ally, bonus);
        EXPECT_FALSE(Registered(ally));
        EXPECT_FALSE(InFormation(ally));
        EXPECT_EQ(CountTagged(bonus ? "DoorsDeath" : "GateDeath"), 1);
    }
    EXPECT_FALSE(Manager().Combo().has_value()) << "reported as an ally loss";
}

TEST_F(AllyTest, HitsTakenShowTheMeleeEffectAtTheImpactPoint) {
    Ally& ally = NewAlly({2, 0, 0});
    // A hit with zero damage still counts as a hit but cannot kill, which separates the hit effect
    // from a death effect.
    ally.Health()->MeleeAttackTargetTakeDamage(0);
    EXPECT_EQ(CountTagged("MeleeHit"), 0) << "no template, no effect";

    settings->FinalFightSoldierMeleeAttackEffectTemplate = Effect("MeleeHit");
    // The ally stands at (2, 0, 0) without rotation, so the local offset (0, 1, 1) puts the effect
    // at (2, 1, 1).
    ally.Transform().Find("Impact")->SetLocalPosition({0, 1, 1});
    ally.Health()->MeleeAttackTargetTakeDamage(0);
    auto effects = world.FindObjectsWithTag("MeleeHit");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->Transform().Position(), glm::vec3(2, 1, 1));
    EXPECT_TRUE(ally.Object().ActiveSelf()) << "no damage, no death";
}

TEST_F(AllyTest, KillIsTheCombatDeath) {
    Ally& ally = FormationAlly();
    // No damage is dealt here, yet the ally leaves the manager's list and is deactivated at once,
    // as after a fatal hit.
    ally.Kill();
    EXPECT_FALSE(Registered(ally));
    EXPECT_FALSE(ally.Object().ActiveSelf());
}

}  // namespace
