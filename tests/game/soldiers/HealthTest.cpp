/*
 * Checks how a unit loses points and when it reports hits and deaths. Unit builds a Health with
 * the given points and attaches listeners that count into hits and deaths, and the tests compare
 * those counts after a series of damage calls. Both counters belong to the fixture, so units made
 * in the same test would add to the same totals.
 */
#include <gtest/gtest.h>

#include "game/soldiers/Health.h"
#include "tests/support/WorldTest.h"

namespace {

class HealthTest : public Testing::WorldTest {
protected:
    Health& Unit(int hp) {
        auto& health = Create("Unit").Add<Health>();
        health.Setup(hp);
        health.OnMeleeAttackReceived().AddListener([this] { ++hits; });
        health.OnUnitKilled().AddListener([this] { ++deaths; });
        return health;
    }
    int hits = 0;
    int deaths = 0;
};

TEST_F(HealthTest, DiesOnTheHitThatEmptiesItAndIgnoresHitsAfter) {
    Health& health = Unit(3);
    EXPECT_EQ(health.Hp(), 3);
    health.MeleeAttackTargetTakeDamage(1);
    health.MeleeAttackTargetTakeDamage(1);
    EXPECT_EQ(deaths, 0);
    health.MeleeAttackTargetTakeDamage(1);
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(deaths, 1);
    health.MeleeAttackTargetTakeDamage(1);
    EXPECT_EQ(hits, 3) << "a dead unit takes no hits";
    EXPECT_EQ(deaths, 1);
}

TEST_F(HealthTest, DamageIsAppliedUnclamped) {
    // The points run 1, 2, 2, 1 and then -4. A negative amount heals, an amount of 0 still counts
    // as a hit, and dropping below zero gives a single death.
    Health& health = Unit(1);
    health.MeleeAttackTargetTakeDamage(-1);  // now 2
    health.MeleeAttackTargetTakeDamage(0);
    health.MeleeAttackTargetTakeDamage(1);
    EXPECT_EQ(deaths, 0);
    health.MeleeAttackTargetTakeDamage(5);
    EXPECT_EQ(hits, 4);
    EXPECT_EQ(deaths, 1);
}

TEST_F(HealthTest, SuicideKillsWhateverThePointsWere) {
    Health& health = Unit(4);
    health.MeleeAttackSuicide();
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(deaths, 1);
    health.MeleeAttackSuicide();
    EXPECT_EQ(deaths, 2) << "the suicide does not look at the points";
}

TEST_F(HealthTest, ItsPositionIsItsObjectsWorldPosition) {
    auto& parent = Create("Parent");
    parent.Transform().SetPosition({1, 2, 3});
    Health& health = Unit(1);
    health.Transform().SetParent(parent.Transform().Self(), false);
    // The parent sits at (1, 2, 3) without rotation, so this local offset puts the unit at (2, 2,
    // 3) in the world.
    health.Transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(health.MeleeAttackTargetGetPosition(), glm::vec3(2, 2, 3));
}

}  // namespace
