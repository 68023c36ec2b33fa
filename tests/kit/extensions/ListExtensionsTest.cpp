/*
 * Checks that the list helpers return the container kind they were given, std::list or
 * std::vector, while FlatMap may change the element type. Results are assigned to variables of a
 * spelled-out type instead of auto, so a helper returning another kind of container would fail to
 * compile.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "kit/extensions/ListExtensions.h"

using namespace ZeltoGameKit::Extensions;

namespace {

TEST(ListExtensionsTest, ResultsAreNewListsOfTheSameKind) {
    const std::list<int> items{1, 2, 3, 4};
    std::list<int> even = ListExtensions::Filter(items, [](int value) { return value % 2 == 0; });
    EXPECT_EQ(even, (std::list<int>{2, 4}));
    std::list<int> squared = ListExtensions::Map(items, [](int value) { return value * value; });
    EXPECT_EQ(squared, (std::list<int>{1, 4, 9, 16}));
    std::list<std::string> texts =
        ListExtensions::FlatMap(items, [](int value) { return std::to_string(value); });
    EXPECT_EQ(texts, (std::list<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(items, (std::list<int>{1, 2, 3, 4}));
}

TEST(ListExtensionsTest, FlatMapOnAVectorKeepsOneResultPerElement) {
    const std::vector<int> items{1, 2, 3};
    // Dividing by 2.0 makes the callback return double, so 1 becomes 0.5; a result still typed by
    // the int input would lose the fraction.
    std::vector<double> halves = ListExtensions::FlatMap(items, [](int value) { return value / 2.0; });
    EXPECT_EQ(halves, (std::vector<double>{0.5, 1.0, 1.5}));
}

}  // namespace
