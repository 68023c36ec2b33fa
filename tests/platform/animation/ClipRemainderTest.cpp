#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/animation/ClipRemainder.h"

using Platform::ClipRemainder;

namespace {

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A looping state's clip time is the remainder of its play time: it must be std::fmod's float exactly,
// or every pose of a long-running clip would drift from what it was.
TEST(ClipRemainderTest, GivesStdFmodBitForBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> lengths(0.01f, 10.0f);
    std::uniform_real_distribution<float> exponents(-8.0f, 26.0f);
    for (int i = 0; i < 200000; ++i) {
        float length = lengths(random);
        float time = std::exp2(exponents(random)) * (i % 2 ? -1.0f : 1.0f);
        ASSERT_TRUE(SameBits(ClipRemainder(time, length), std::fmod(time, length)))
            << time << " % " << length;
    }
    struct Case {
        float time, length;
    };
    const Case edges[] = {
        {0.0f, 0.4f},        {-0.0f, 0.4f},  {0.8f, 0.4f},     {-0.8f, 0.4f}, {0.4f, 0.4f},
        {0.39999998f, 0.4f}, {1.2f, 0.4f},   {3.0f, 0.1f},     {1e9f, 0.4f},  {-1e9f, 0.4f},
        {16777216.0f, 1.0f}, {0.001f, 5.0f}, {INFINITY, 0.4f}, {NAN, 0.4f},
    };
    for (const Case& c : edges) {
        float expected = std::fmod(c.time, c.length);
        float got = ClipRemainder(c.time, c.length);
        EXPECT_TRUE(SameBits(got, expected) || (std::isnan(got) && std::isnan(expected)))
            << c.time << " % " << c.length;
    }
}

// The form that keeps the pass from call to call must give the same bits as the one that divides, frame
// after frame of a long run, across pass boundaries, after jumps forward and back, and from a wrong pass.
TEST(ClipRemainderTest, KeptPassGivesTheSameBitsAsDividing) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> lengths(0.05f, 3.0f);
    std::uniform_real_distribution<float> steps(0.0f, 0.05f);
    for (int run = 0; run < 200; ++run) {
        float length = lengths(random);
        float pass = 0;
        float time = 0;
        for (int frame = 0; frame < 2000; ++frame) {
            time += steps(random);
            ASSERT_TRUE(SameBits(ClipRemainder(time, length, pass), ClipRemainder(time, length)))
                << time << " % " << length << " at pass " << pass;
        }
    }
    struct Case {
        float time, length, pass;
    };
    const Case edges[] = {
        {0.0f, 0.4f, 0},  {-0.0f, 0.4f, 0}, {0.4f, 0.4f, 0},     {0.8f, 0.4f, 1}, {0.8f, 0.4f, 5},
        {1.2f, 0.4f, 2},  {-0.8f, 0.4f, 0}, {-0.3f, 0.4f, -1},   {1e9f, 0.4f, 0}, {16777216.0f, 1.0f, 0},
        {3.0f, 0.1f, 29}, {3.0f, 0.1f, 30}, {INFINITY, 0.4f, 0}, {NAN, 0.4f, 0},
    };
    for (const Case& c : edges) {
        float pass = c.pass;
        float expected = std::fmod(c.time, c.length);
        float got = ClipRemainder(c.time, c.length, pass);
        EXPECT_TRUE(SameBits(got, expected) || (std::isnan(got) && std::isnan(expected)))
            << c.time << " % " << c.length << " from pass " << c.pass;
    }
}

}  // namespace
