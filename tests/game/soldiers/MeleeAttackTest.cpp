/*
 * Checks when a melee attacker strikes, whom it hits and how it turns. Attacker supplies an ally
 * with a configured MeleeAttack, Target supplies units that count their hits, and SetTargets joins
 * the two; running frames then drives the swings. A normal hit lands on the animation's impact
 * event and not when the swing starts, so tests either wait for the clip or freeze it at speed 0
 * and send the event by hand. Scene 0 must be loaded first, since the turn speed is taken from the
 * game settings.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/soldiers/MeleeAttack.h"
#include "tests/game/soldiers/SoldiersWorld.h"

namespace {

class MeleeAttackTest : public Testing::SoldiersWorld {
protected:
    void SetUp() override { LoadToMenu(); }

    // A unit that counts the hits it takes.
    Health& Target(glm::vec3 position, int hp = 1000) {
        auto& object = Create("Target");
        object.Transform().SetPosition(position);
        auto& health = object.Add<Health>();
        health.Setup(hp);
        // The address of the Health is the key, so several targets are counted apart. A target
        // that was not hit has no entry, and reading it with [] gives 0.
        health.OnMeleeAttackReceived().AddListener([this, &health] { ++hits[&health]; });
        return health;
    }
    // An ally set up to strike through its attack clip (its impact lands 0.2 s into the swing).
    Ally& Attacker(float interval = 2, float range = 4, float animationSpeed = 1) {
        Ally& ally = NewAlly({0, 0, 0});
        ally.MeleeAttack()->Setup(1, interval, range, animationSpeed, false);
        return ally;
    }
    static std::vector<Platform::Ref<MeleeAttackTarget>> Targets(std::initializer_list<Health*> healths) {
        std::vector<Platform::Ref<MeleeAttackTarget>> targets;
        for (Health* health : healths) targets.push_back(health->Self<Health>());
        return targets;
    }
    // Tests run at 60 frames a second. Adding 0.5 before the cast rounds to the nearest frame, so
    // a product that falls just below a whole number does not lose one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    std::map<Health*, int> hits;
};

TEST_F(MeleeAttackTest, TheReachIsStrict) {
    Ally& attacker = Attacker();
    // The range is 4, so a target at exactly 4 is out of reach while one at 3.99 is hit by the
    // same swing.
    Health& atReach = Target({4, 0, 0});
    Health& inside = Target({0, 0, 3.99f});
    attacker.MeleeAttack()->SetTargets(Targets({&atReach, &inside}));

    Seconds(0.5f);
    EXPECT_EQ(hits[&atReach], 0);
    EXPECT_EQ(hits[&inside], 1);
}

TEST_F(MeleeAttackTest, StrikesAtOnceThenOnTheInterval) {
    Ally& attacker = Attacker(2);
    Health& target = Target({0, 0, 2});
    int attacks = 0;
    attacker.MeleeAttack()->OnAttack.AddListener([&attacks] { ++attacks; });
    attacker.MeleeAttack()->SetTargets(Targets({&target}));

    // Swings start at about 0, 2 and 4 s and land 0.2 s later. The checks at 0.3, 1.9, 2.3 and 4.3
    // s therefore see 1, 1, 2 and 3 hits; the one at 1.9 s falls before the second swing.
    Seconds(0.3f);
    EXPECT_EQ(hits[&target], 1) << "the first swing starts on the first frame";
    Seconds(1.6f);
    EXPECT_EQ(hits[&target], 1);
    Seconds(0.4f);
    EXPECT_EQ(hits[&target], 2);
    Seconds(2);
    EXPECT_EQ(hits[&target], 3);
    EXPECT_EQ(attacks, 3);
}

TEST_F(MeleeAttackTest, ATargetIsAddedAndWatchedOnce) {
    Ally& attacker = Attacker();
    // At 50 units the target is out of reach, so it stays alive and only the repeated SetTargets
    // calls could change the number of listeners.
    Health& target = Target({0, 0, 50});
    std::size_t listeners = target.OnUnitKilled().ListenerCount();
    for (int i = 0; i < 3; ++i) {
        attacker.MeleeAttack()->SetTargets(Targets({&target}));
        Frames();
    }
    EXPECT_EQ(target.OnUnitKilled().ListenerCount(), listeners + 1);
}

TEST_F(MeleeAttackTest, OnlyTheImpactEventOfACurrentTargetLands) {
    Ally& attacker = Attacker(100, 4, 0);  // a frozen swing: only the events sent here arrive
    auto receiver = attacker.Get<AnimatorEventReceiver>();
    Health& target = Target({0, 0, 2});
    int attacks = 0;
    attacker.MeleeAttack()->OnAttack.AddListener([&attacks] { ++attacks; });

    receiver->AnimationEventReceived({"AttackImpactEvent"});
    EXPECT_EQ(attacks, 0) << "no target";

    attacker.MeleeAttack()->SetTargets(Targets({&target}));
    Frames();
    receiver->AnimationEventReceived({"Footstep"});
    EXPECT_EQ(hits[&target], 0);
    receiver->AnimationEventReceived({"AttackImpactEvent"});
    EXPECT_EQ(hits[&target], 1);
    EXPECT_EQ(attacks, 1);
}

TEST_F(MeleeAttackTest, ADeadTargetIsDroppedByEveryAttacker) {
    Ally& first = Attacker(100, 4, 0);
    Ally& second = Attacker(100, 4, 0);
    // One point means that the first impact kills the target. The second attacker's event then
    // arrives when the target is already dead.
    Health& target = Target({3, 0, 0}, 1);
    for (Ally* ally : {&first, &second}) ally->MeleeAttack()->SetTargets(Targets({&target}));
    Frames();

    first.Get<AnimatorEventReceiver>()->AnimationEventReceived({"AttackImpactEvent"});
    ASSERT_EQ(hits[&target], 1);
    second.Get<AnimatorEventReceiver>()->AnimationEventReceived({"AttackImpactEvent"});
    // A yaw of 180 faces -z while the target lies toward +x, so an attacker that still held the
    // target would visibly turn away from this rotation within the three frames.
    glm::quat away = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    for (Ally* ally : {&first, &second}) ally->Transform().SetRotation(away);
    Frames(3);
    for (Ally* ally : {&first, &second}) {
        EXPECT_NEAR(std::abs(glm::dot(ally->Transform().Rotation(), away)), 1.0f, 1e-5f)
            << "no longer turning toward the dead target";
    }
}

struct TurnCase {
    float turnSpeed;
    float startYaw;
    float yawAfterOneFrame;  // the target lies at yaw 90
};

TEST_F(MeleeAttackTest, TurnsTowardTheTargetByTheBossTurnSpeedEachFrameTheShortWay) {
    // The turn speed is the share of the remaining angle covered in a frame, capped at the whole:
    // 0.5 turns 90 degrees into 45, and 3 stops at 90 instead of overshooting. From -170 the short
    // way to 90 is 100 degrees through 180, so half of it ends at -220, which is 140.
    const TurnCase cases[] = {{0, 0, 0}, {0.5f, 0, 45}, {1, 0, 90}, {3, 0, 90}, {0.5f, -170, 140}};
    for (auto [turnSpeed, startYaw, expectedYaw] : cases) {
        SCOPED_TRACE(testing::Message() << "turn speed " << turnSpeed << " from yaw " << startYaw);
        settings->EnemyBossTurnSpeed = turnSpeed;
        Ally& attacker = Attacker(100, 4, 0);
        attacker.Transform().SetRotation(glm::angleAxis(glm::radians(startYaw), glm::vec3(0, 1, 0)));
        Health& target = Target({3, 0, 0});
        attacker.MeleeAttack()->SetTargets(Targets({&target}));
        Frames();
        glm::vec3 forward = attacker.Transform().Forward();
        EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), expectedYaw, 1e-3f);
        // The attackers of earlier cases stay in the world, so each is switched off before the
        // next case changes the shared turn speed.
        attacker.Object().SetActive(false);
    }
}

TEST_F(MeleeAttackTest, ASuicideStrikeHitsThenEndsTheAttacker) {
    Ally& attacker = Attacker();
    // This second Setup replaces the one made by Attacker and turns the strike into a suicide.
    // Such a strike lands within the first frame, without waiting for the 0.2 s impact event.
    attacker.MeleeAttack()->Setup(2, 1, 4, 1, true);
    Health& target = Target({0, 0, 1}, 5);
    std::vector<std::string> order;
    int suicides = 0;
    attacker.MeleeAttack()->OnSuicideAttack.AddListener([&] { ++suicides; });
    target.OnMeleeAttackReceived().AddListener([&] { order.push_back("target hit"); });
    attacker.Health()->OnUnitKilled().AddListener([&] { order.push_back("attacker dead"); });
    attacker.MeleeAttack()->SetTargets(Targets({&target}));
    // The reference is taken while the ally is alive and tests false once it is destroyed. The
    // plain reference attacker must not be used after the frame below.
    auto spent = attacker.Self<Ally>();

    Frames();
    EXPECT_EQ(order, std::vector<std::string>({"target hit", "attacker dead"}));
    EXPECT_EQ(suicides, 1);
    EXPECT_FALSE(spent) << "its combat death destroyed it";
}

TEST_F(MeleeAttackTest, ASetUpWithoutAnimationControllerIsReported) {
    // The unit has nothing but a MeleeAttack, so the lookup of an animation controller fails while
    // the range is still stored.
    auto& attack = Create("Unit").Add<MeleeAttack>();
    attack.Setup(1, 2, 4, 1, false);
    EXPECT_TRUE(log.ExpectError("Missing AnimationController component for current melee attack!"));
    EXPECT_EQ(attack.AttackRange(), 4) << "the rest of the set-up holds";
}

}  // namespace
