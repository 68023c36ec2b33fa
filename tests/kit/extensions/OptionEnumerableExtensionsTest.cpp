/*
 * Checks the queries that turn sequences into options and options back into sequences. Counters
 * inside the callbacks show how much work is done and when: the first-element search stops at its
 * hit, and SelectOptional does nothing until it is walked. Walk turns a lazy result into a vector,
 * so that contents and call counts can be compared after each pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ranges>
#include <vector>

#include "kit/extensions/OptionEnumerableExtensions.h"

using namespace ZeltoGameKit::Core;
using namespace ZeltoGameKit::Extensions;

namespace {

// Takes a non-const reference because a lazy view may offer begin() only on a non-const object.
template <class Sequence>
std::vector<int> Walk(Sequence& sequence) {
    std::vector<int> walked;
    for (int value : sequence) walked.push_back(value);
    return walked;
}

TEST(OptionEnumerableExtensionsTest, FirstOrNoneDrawsOnlyWhatItNeeds) {
    int drawn = 0;
    // The transform runs each time an element is read, so `drawn` counts reads, not steps of the
    // iterator.
    auto counted = std::views::iota(1, 100) | std::views::transform([&](int value) {
                       ++drawn;
                       return value;
                   });
    EXPECT_EQ(OptionEnumerableExtensions::FirstOrNone(counted), 1);
    EXPECT_EQ(drawn, 1);

    drawn = 0;
    EXPECT_EQ(OptionEnumerableExtensions::FirstOrNone(counted, [](int value) { return value % 3 == 0; }), 3);
    // 1, 2 and 3 are read once each. Reading the hit a second time to return it would make this 4.
    EXPECT_EQ(drawn, 3);

    EXPECT_TRUE(OptionEnumerableExtensions::FirstOrNone(std::vector<int>{}).IsNone());
    EXPECT_TRUE(OptionEnumerableExtensions::FirstOrNone(std::vector<int>{1, 5}, [](int value) {
                    return value > 9;
                }).IsNone());
}

TEST(OptionEnumerableExtensionsTest, AMissingReferenceElementIsStillSome) {
    const std::vector<std::shared_ptr<int>> items{nullptr, std::make_shared<int>(1)};
    auto first = OptionEnumerableExtensions::FirstOrNone(items);
    ASSERT_FALSE(first.IsNone());
    EXPECT_EQ(first.Content(), nullptr);
}

TEST(OptionEnumerableExtensionsTest, LastOrNone) {
    EXPECT_EQ(OptionEnumerableExtensions::LastOrNone(std::vector<int>{3, 7}), 7);
    EXPECT_TRUE(OptionEnumerableExtensions::LastOrNone(std::vector<int>{}).IsNone());
}

TEST(OptionEnumerableExtensionsTest, SelectOptionalKeepsTheSomesLazilyAndMapsAnewOnEachWalk) {
    const std::vector<int> items{1, 2, 3};
    int calls = 0;
    auto doubledEvens = OptionEnumerableExtensions::SelectOptional(items, [&](int value) -> Option<int> {
        ++calls;
        if (value % 2) return None::Value;
        return value * 2;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Walk(doubledEvens), std::vector<int>{4});
    // One call per element, the dropped ones included. Testing and then reading the kept 2 through
    // separate calls would give 4.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Walk(doubledEvens), std::vector<int>{4});
    EXPECT_EQ(calls, 6);
}

TEST(OptionEnumerableExtensionsTest, SelectOptionalOwnsATemporarySequence) {
    // The vector dies at the end of this statement, so the walk below works only if the result
    // holds the elements itself.
    auto selected = OptionEnumerableExtensions::SelectOptional(std::vector<int>{5, 6},
                                                               [](int value) { return Some(value + 1); });
    EXPECT_EQ(Walk(selected), (std::vector<int>{6, 7}));

    auto nothing =
        OptionEnumerableExtensions::SelectOptional(std::vector<int>{5}, [](int) { return Option<int>(); });
    EXPECT_TRUE(Walk(nothing).empty());
    static_assert(std::ranges::input_range<decltype(nothing)>);
}

}  // namespace
