/*
 * Checks the array helpers on plain arrays, std::array and std::vector. Results are compared as
 * std::vector whatever the input container was, and the input itself is compared again after
 * Filter and Map to show that it was not changed in place. Callbacks run inside the call, so an
 * exception from one is expected to reach the test directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kit/extensions/ArrayExtensions.h"

using namespace ZeltoGameKit::Extensions;

namespace {

TEST(ArrayExtensionsTest, ForEachWalksFirstToLast) {
    const int items[] = {3, 1, 2};
    // The input is neither ascending nor descending, so only a front-to-back walk gives 3, 1, 2.
    std::vector<int> seen;
    ArrayExtensions::ForEach(items, [&](int value) { seen.push_back(value); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
}

TEST(ArrayExtensionsTest, FilterAndMapBuildNewArraysAndLeaveTheInput) {
    const std::vector<int> items{1, 2, 3, 4};
    EXPECT_EQ(ArrayExtensions::Filter(items, [](int value) { return value % 2 == 0; }),
              (std::vector<int>{2, 4}));
    EXPECT_EQ(ArrayExtensions::Map(items, [](int value) { return value - 1; }),
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(ArrayExtensions::Filter(items, [](int) { return false; }).empty());
}

TEST(ArrayExtensionsTest, FlatMapGivesOneResultPerElementOfTheNewType) {
    const std::array<int, 3> items{1, 2, 3};
    EXPECT_EQ(ArrayExtensions::FlatMap(items, [](int value) { return value * 10; }),
              (std::vector<int>{10, 20, 30}));
    // The empty inner vector must survive as an element: two elements go in and two come out,
    // where flattening would leave just 1 and 2.
    const std::vector<std::vector<int>> nested{{1, 2}, {}};
    // A mapping to a container is not flattened.
    EXPECT_EQ(ArrayExtensions::FlatMap(nested, [](const std::vector<int>& inner) { return inner; }), nested);
    EXPECT_EQ(ArrayExtensions::FlatMap(items, [](int value) { return std::to_string(value); }),
              (std::vector<std::string>{"1", "2", "3"}));
}

TEST(ArrayExtensionsTest, ToListCopiesInOrder) {
    const int items[] = {5, 6};
    EXPECT_EQ(ArrayExtensions::ToList(items), (std::vector<int>{5, 6}));
}

TEST(ArrayExtensionsTest, AFailingCallbackPassesThrough) {
    const std::vector<int> items{1, 2};
    // The thrown int must arrive as an int, not wrapped in another exception type.
    EXPECT_THROW(ArrayExtensions::Map(items, [](int value) -> int { throw value; }), int);
    EXPECT_NO_THROW(ArrayExtensions::Map(std::vector<int>{}, [](int value) -> int { throw value; }));
}

}  // namespace
