/*
 * Checks that 32-bit addition and multiplication stop at the limits instead of overflowing, with
 * tables of operands and expected results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/math/Saturating.h"

using Platform::Saturating;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

TEST(SaturatingTest, AddStopsAtTheLimitsAndIsExactInside) {
    struct Case {
        std::int32_t a, b, sum;
    };
    // The last two rows come close to or reach a limit without passing it, so they must be exact.
    for (auto [a, b, sum] : {Case{2, 3, 5}, Case{Max, 1, Max}, Case{Max, Max, Max}, Case{Min, -1, Min},
                             Case{Min, Max, -1}, Case{Max - 1, 1, Max}}) {
        EXPECT_EQ(Saturating::Add(a, b), sum) << a << " + " << b;
    }
}

TEST(SaturatingTest, MultiplyStopsAtTheLimitOfTheResultsSign) {
    struct Case {
        std::int32_t a, b, product;
    };
    // Min times -1 is one more than Max, so it stops at Max; -70000 times 70000 is -4,900,000,000,
    // far below Min.
    for (auto [a, b, product] : {Case{6, 7, 42}, Case{Max, 2, Max}, Case{Max, -2, Min}, Case{Min, -1, Max},
                                 Case{-70000, 70000, Min}, Case{0, Max, 0}}) {
        EXPECT_EQ(Saturating::Multiply(a, b), product) << a << " * " << b;
    }
}

}  // namespace
