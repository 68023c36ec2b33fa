#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random/GlobalRandom.h"
#include "platform/random/SeededRandom.h"

using namespace Platform;

namespace {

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
        float real = GlobalRandom::Range(0.75f, 1.5f);
        ASSERT_GE(real, 0.75f);
        ASSERT_LE(real, 1.5f);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(GlobalRandom::Range(5, 5), 5);
    EXPECT_EQ(GlobalRandom::Range(2.0f, 2.0f), 2.0f);
}

TEST(SeededRandomTest, IsIndependentOfTheGlobalGenerator) {
    SeededRandom a(9);
    SeededRandom b(9);
    GlobalRandom::Seed(1);
    int first = a.Next(0, 1 << 30);
    GlobalRandom::Range(0, 10);
    EXPECT_EQ(b.Next(0, 1 << 30), first);
    double unit = a.NextDouble();
    EXPECT_GE(unit, 0.0);
    EXPECT_LT(unit, 1.0);
}

}  // namespace
