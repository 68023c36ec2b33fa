/*
 * Checks a particle effect's burst, ageing, fading, gravity and end by stepping a world one
 * sixtieth of a second per frame and reading the particles back. The fixture's Effect helper
 * configures an effect before attaching it to an object, because the burst is already out when
 * attaching returns; the tests then run Frames and compare with hand-worked values. The last test
 * needs no world: it feeds JSON through the reflected fields and checks which burst counts are
 * accepted.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/ParticleEffect.h"
#include "platform/animation/ParticleEffects.h"
#include "platform/core/Clock.h"
#include "platform/data/Fields.h"
#include "platform/data/FileContext.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

class ParticleEffectTest : public Testing::WorldTest {
protected:
    // The time scale is shared by the whole process and one test sets it to 0, so it goes back to
    // 1 here; otherwise the tests that follow would run with time stopped.
    void TearDown() override {
        Clock::SetTimeScale(1);
        WorldTest::TearDown();
    }
    // An effect on a new object; `setUp` runs before it is created, as scene data would.
    template <class SetUp>
    ParticleEffect& Effect(SetUp setUp) {
        // The reference returned points into the component that the object holds, so it must not
        // be used once the object has been destroyed.
        auto effect = std::make_shared<ParticleEffect>();
        setUp(*effect);
        SceneObject& object = Create("Effect");
        object.Attach(effect);
        return *effect;
    }
};

TEST_F(ParticleEffectTest, ABurstFliesOutEvenlyAtItsSpeedFromTheOrigin) {
    auto& effect = Effect([](ParticleEffect& e) {
        e.SetBurstCount(40);
        e.SetSpeed(4);
        e.SetSize(0.3f);
    });
    ASSERT_EQ(effect.Particles().size(), 40u);
    // Velocities of an even spread cancel out: their mean must stay under 0.2, a twentieth of the
    // speed, where a burst sent all one way would give 4.
    glm::vec3 sum{0};
    for (const auto& particle : effect.Particles()) {
        EXPECT_EQ(particle.position, glm::vec3(0));
        EXPECT_NEAR(glm::length(particle.velocity), 4, 1e-4f);
        EXPECT_FLOAT_EQ(particle.size, 0.3f);
        sum += particle.velocity;
    }
    EXPECT_LT(glm::length(sum) / 40, 0.2f);  // every way, not one
    Frames(6);                               // 0.1 s
    EXPECT_NEAR(glm::length(effect.Particles()[0].position), 0.4f, 1e-3f);
}

TEST_F(ParticleEffectTest, ParticlesFadeOverTheirLifeAndTheObjectGoesWhenTheyAreDone) {
    auto& effect = Effect([](ParticleEffect& e) {
        e.SetLifetime(0.5f);
        e.SetStartColor({1, 0, 0, 1});
        e.SetEndColor({0, 0, 1, 0});
        e.SetDestroyWhenDone(true);
    });
    // Taken while the effect is alive, because `effect` dangles once the object destroys itself;
    // the Ref turns false instead.
    Ref<SceneObject> object = effect.Object().Self();
    // A life of 0.5 s is 30 frames. After 15 the colour is midway between (1, 0, 0, 1) and (0, 0,
    // 1, 0), which is (0.5, 0, 0.5, 0.5); after 29 the object still stands, and the 30th frame
    // takes it away.
    Frames(15);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(effect.Particles()[0].color, glm::vec4(0.5f, 0, 0.5f, 0.5f), 1e-3f)));
    EXPECT_TRUE(effect.IsPlaying());
    Frames(14);
    EXPECT_TRUE(object);
    Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(ParticleEffectTest, ParticlesStandStillWhileTheGameIsPausedAndWaitForPlayWithoutPlayOnAwake) {
    auto& effect = Effect([](ParticleEffect& e) { e.SetLifetime(0.5f); });
    Clock::SetTimeScale(0);
    Frames(60);
    // Exactly 0, not nearly: 60 frames at time scale 0 must add nothing to the age.
    EXPECT_EQ(effect.Particles()[0].age, 0);
    EXPECT_EQ(effect.Particles()[0].position, glm::vec3(0));
    Clock::SetTimeScale(1);
    Frames(30);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.Object().IsLive());  // not asked to destroy itself

    // Without play on awake no burst is made by attaching or by a frame passing; Play makes it at
    // once, with no frame needed before the 5 particles can be read.
    auto& waiting = Effect([](ParticleEffect& e) {
        e.SetBurstCount(5);
        e.SetPlayOnAwake(false);
    });
    Frames(1);
    EXPECT_FALSE(waiting.IsPlaying());
    waiting.Play();
    EXPECT_EQ(waiting.Particles().size(), 5u);
}

// A world that draws no effects (a headless run) keeps their timing and leaves the drawing undone.
TEST_F(ParticleEffectTest, UndrawnParticlesOnlyAgeAndTheObjectStillGoesOnTime) {
    World::Current().Service<ParticleEffects>().SetDrawn(false);
    auto& effect = Effect([](ParticleEffect& e) {
        e.SetLifetime(0.5f);
        e.SetSpeed(4);
        e.SetDestroyWhenDone(true);
    });
    Ref<SceneObject> object = effect.Object().Self();
    Frames(15);
    ASSERT_TRUE(effect.IsPlaying());
    // 15 frames are 0.25 s of age. At speed 4 a drawn particle would by now be 1 unit out and half
    // faded, while here position and colour keep their starting values.
    EXPECT_NEAR(effect.Particles()[0].age, 0.25f, 1e-4f);
    EXPECT_EQ(effect.Particles()[0].position, glm::vec3(0));
    EXPECT_EQ(effect.Particles()[0].color, effect.StartColor());
    Frames(14);
    EXPECT_TRUE(object);
    Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(ParticleEffectTest, GravityPullsTowardTheWorldsDownWhateverTheObjectsTurnAndScale) {
    auto& effect = Effect([](ParticleEffect& e) {
        e.SetBurstCount(1);
        e.SetSpeed(0);
        e.SetGravity(1);
        e.SetLifetime(5);
    });
    // The turn and scale are set after the burst exists, so the pull has to follow the object's
    // present transform rather than the one it had at creation.
    Transform& transform = effect.Transform();
    transform.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    transform.SetLocalScale(glm::vec3(3));
    Frames(30);
    // Particle positions are local to the object, so they go through its transform before being
    // compared with a fall along the world's y axis.
    glm::vec3 fallen = transform.TransformPoint(effect.Particles()[0].position);
    float expected = 0.5f * 9.81f * 0.25f;  // half a second of free fall
    // Half the pull times 0.5 s squared gives about 1.226 units. The 5% margin leaves room for
    // stepping: 30 Euler steps differ from the exact curve by one part in 30, about 3.3%.
    EXPECT_NEAR(fallen.y, -expected, expected * 0.05f);
    EXPECT_NEAR(fallen.x, 0, 1e-4f);
    EXPECT_NEAR(fallen.z, 0, 1e-4f);
}

}  // namespace

namespace {

// Every particle of a burst is simulated and drawn: a count from data above the limit, or below zero, is
// refused naming the field; the limit itself is taken.
TEST(ParticleEffectDataTest, ABurstCountFromDataIsRefusedOutsideZeroToItsLimit) {
    struct Case {
        int count;
        std::string error;  // empty: taken
    };
    for (const auto& c :
         {Case{0, ""}, Case{10000, ""},
          Case{10001, "effect.json: field 'burstCount': 10001 is outside its range 0 to 10000"},
          Case{1000000000, "effect.json: field 'burstCount': 1000000000 is outside its range 0 to 10000"},
          Case{-1, "effect.json: field 'burstCount': -1 is outside its range 0 to 10000"}}) {
        SCOPED_TRACE(c.count);
        ParticleEffect effect;
        Fields fields;
        effect.Reflect(fields);
        FileContext context("effect.json", nullptr);
        bool read = ReadReflected(nlohmann::json{{"burstCount", c.count}}, fields, context);
        EXPECT_EQ(read ? "" : context.Error(), c.error);
        // A refused value leaves the field as it was, at the default of 30, rather than clamping
        // it to the nearest limit.
        EXPECT_EQ(effect.BurstCount(), read ? c.count : 30);
    }
}

}  // namespace
