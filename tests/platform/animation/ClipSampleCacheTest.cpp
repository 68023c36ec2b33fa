#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/animation/ClipSampleCache.h"
#include "tests/platform/animation/AnimationTest.h"

using namespace Platform;
using namespace AnimationTesting;

namespace {

bool SameBits(const AnimatedValue& a, const AnimatedValue& b) {
    return std::memcmp(&a.vector, &b.vector, sizeof a.vector) == 0 &&
           std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0 && a.active == b.active;
}

class ClipSampleCacheTest : public AnimationTest {
protected:
    // Every clip of the shipped controllers: curves of one to five keys, of every property.
    std::vector<const AnimationClip*> Clips() {
        std::vector<const AnimationClip*> clips;
        for (const char* name :
             {"soldier.json", "boss.json", "fallen_soldier.json", "gate.json", "reward_tile.json"}) {
            assets.push_back(Shipped(name));
            for (const auto& clip : assets.back()->clips) clips.push_back(&clip);
        }
        return clips;
    }
    // Times before, on, between and after the keys, and both zeros.
    static std::vector<float> Times(const AnimationClip& clip) {
        std::vector<float> times{0.0f, -0.0f, -0.25f, clip.length, clip.length + 1};
        for (int i = 1; i < 97; ++i) times.push_back(clip.length * static_cast<float>(i) / 97);
        for (const auto& curve : clip.curves) {
            for (const auto& key : curve.keys) {
                times.push_back(key.time);
                times.push_back(std::nextafter(key.time, 0.0f));
            }
        }
        return times;
    }

    std::vector<std::shared_ptr<const Asset>> assets;
};

// Asked for clip by clip, far more pairs than the table first holds, and then again in an order that mixes
// the clips: each answer is what the curves sample themselves, bit for bit, and a pair asked for again is
// not sampled again.
TEST_F(ClipSampleCacheTest, GivesEachCurvesOwnSamplesAndSamplesEachClipAndTimeOnce) {
    auto clips = Clips();
    ClipSampleCache cache;
    auto expectOwnSamples = [&](const AnimationClip& clip, float time) {
        auto samples = cache.At(clip, time);
        ASSERT_EQ(samples.size(), clip.curves.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_TRUE(SameBits(samples[i], clip.curves[i].Sample(time)))
                << clip.name << " curve " << i << " at " << time;
        }
    };
    for (const AnimationClip* clip : clips) {
        for (float time : Times(*clip)) expectOwnSamples(*clip, time);
    }
    std::size_t pairs = cache.Count();
    EXPECT_GT(pairs, 1000u);
    for (std::size_t round = 0; round < 200; ++round) {
        for (const AnimationClip* clip : clips) {
            auto times = Times(*clip);
            if (round < times.size()) expectOwnSamples(*clip, times[round]);
        }
    }
    EXPECT_EQ(cache.Count(), pairs);  // the second pass found every pair
}

TEST_F(ClipSampleCacheTest, ClearForgetsEverySample) {
    auto clips = Clips();
    ClipSampleCache cache;
    for (int step = 0; step < 3; ++step) {
        cache.Clear();
        EXPECT_EQ(cache.Count(), 0u);
        // The same clip at another time each step: an answer of an earlier step would be wrong now.
        float time = 0.1f * static_cast<float>(step + 1);
        for (const AnimationClip* clip : clips) {
            auto samples = cache.At(*clip, time);
            for (std::size_t i = 0; i < samples.size(); ++i)
                EXPECT_TRUE(SameBits(samples[i], clip->curves[i].Sample(time))) << clip->name << " " << step;
        }
        EXPECT_EQ(cache.Count(), clips.size());
    }
}

}  // namespace
