/*
 * Checks the process-wide GlobalRandom and the separate SeededRandom objects by comparing
 * sequences and bounds, not exact values. The global seed and the seed-given flag outlive each
 * test, so tests set what they depend on before drawing. NewGenerator is tested from both sides:
 * when its results repeat, and that calling it leaves the global sequence alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/random/GlobalRandom.h"
#include "platform/random/SeededRandom.h"

using namespace Platform;

namespace {

// Each call moves the global generator on by `count` draws, so equal lists need a reseed in
// between.
std::vector<int> Draws(int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(GlobalRandom::Range(0, 1000));
    return draws;
}

TEST(GlobalRandomTest, TheSameSeedGivesTheSameDraws) {
    GlobalRandom::Seed(42);
    auto first = Draws(50);
    GlobalRandom::Seed(42);
    EXPECT_EQ(Draws(50), first);
    GlobalRandom::Seed(43);
    EXPECT_NE(Draws(50), first);
}

TEST(GlobalRandomTest, WholeNumbersExcludeTheUpperBoundAndRealsIncludeBoth) {
    GlobalRandom::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = GlobalRandom::Range(1, 4);
        ASSERT_GE(value, 1);
        ASSERT_LT(value, 4);
        seen.insert(value);
        // The float arguments select the overload that includes both bounds; the int call above
        // leaves out its upper one.
        float real = GlobalRandom::Range(0.75f, 1.5f);
        ASSERT_GE(real, 0.75f);
        ASSERT_LE(real, 1.5f);
    }
    // With 2000 draws over three values, a missing one means that it cannot be drawn, not bad
    // luck.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // Equal bounds give that bound back, even though whole numbers otherwise exclude the upper
    // one.
    EXPECT_EQ(GlobalRandom::Range(5, 5), 5);
    EXPECT_EQ(GlobalRandom::Range(2.0f, 2.0f), 2.0f);
}

TEST(GlobalRandomTest, ReversedRealBoundsDrawBetweenThem) {
    GlobalRandom::Seed(3);
    // Each starts at the far end of the range, so draws can only pull them apart.
    float lowest = 2;
    float highest = 1;
    for (int i = 0; i < 2000; ++i) {
        float real = GlobalRandom::Range(2.0f, 1.0f);
        ASSERT_GE(real, 1.0f);
        ASSERT_LE(real, 2.0f);
        lowest = std::min(lowest, real);
        highest = std::max(highest, real);
    }
    EXPECT_LT(lowest, 1.1f) << "not stuck on the first bound";
    EXPECT_GT(highest, 1.9f);
}

// A new generator repeats with the global seed only when that seed was given; otherwise each differs.
TEST(GlobalRandomTest, ANewGeneratorReproducesOnlyWhenTheSeedWasGiven) {
    auto twoGeneratorsFromSeed = [](bool given) {
        GlobalRandom::SetSeedGiven(given);
        std::vector<int> firsts;
        for (int run = 0; run < 2; ++run) {
            // Reseeding before each run leaves the flag as the only thing that decides whether the
            // two results match.
            GlobalRandom::Seed(8);
            // A range of 2^30 values makes a chance match about one in a billion, so the
            // inequality checks are dependable.
            firsts.push_back(GlobalRandom::NewGenerator().Next(0, 1 << 30));
        }
        return firsts;
    };
    auto given = twoGeneratorsFromSeed(true);
    EXPECT_EQ(given[0], given[1]);
    // The flag is still true from the call above. Seeding once and taking two generators shows
    // that repeatable does not mean identical.
    GlobalRandom::Seed(8);
    EXPECT_NE(GlobalRandom::NewGenerator().Next(0, 1 << 30), GlobalRandom::NewGenerator().Next(0, 1 << 30))
        << "each new generator of a run is another";
    EXPECT_TRUE(GlobalRandom::SeedGiven());
    auto fresh = twoGeneratorsFromSeed(false);
    EXPECT_NE(fresh[0], fresh[1]);
    EXPECT_FALSE(GlobalRandom::SeedGiven());
}

TEST(GlobalRandomTest, ANewGeneratorLeavesTheGlobalDrawsAsTheyWere) {
    for (bool given : {true, false}) {
        SCOPED_TRACE(given);
        GlobalRandom::SetSeedGiven(given);
        GlobalRandom::Seed(21);
        auto untouched = Draws(20);
        GlobalRandom::Seed(21);
        // The generator is thrown away; only its effect on the following global draws matters.
        GlobalRandom::NewGenerator();
        EXPECT_EQ(Draws(20), untouched);
    }
    GlobalRandom::SetSeedGiven(false);
}

TEST(SeededRandomTest, IsIndependentOfTheGlobalGenerator) {
    SeededRandom a(9);
    SeededRandom b(9);
    GlobalRandom::Seed(1);
    int first = a.Next(0, 1 << 30);
    // A global draw between the first draws of a and b would make them differ if they shared its
    // state.
    GlobalRandom::Range(0, 10);
    EXPECT_EQ(b.Next(0, 1 << 30), first);
    double unit = a.NextDouble();
    EXPECT_GE(unit, 0.0);
    EXPECT_LT(unit, 1.0);
}

}  // namespace
