/*
 * Runs the index and search queries against containers with and without random access, then adds
 * fixed arrays, null pointers and element types that need special care. Out-of-range and no-match
 * cases give the element type's default or the result of a fallback callback. Counters and a
 * record of tested values show that callbacks run only when they are needed.
 */
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <list>
#include <memory>
#include <vector>

#include "kit/extensions/ArrayExtensions.h"
#include "kit/extensions/ListExtensions.h"

using namespace ZeltoGameKit::Extensions;

namespace {

template <class Container>
class SequenceQueriesTest : public ::testing::Test {};
using Containers = ::testing::Types<std::vector<int>, std::list<int>, std::deque<int>>;
// Each TYPED_TEST below is built once per container; std::list has no operator[], so Get cannot
// rely on indexing.
TYPED_TEST_SUITE(SequenceQueriesTest, Containers);

TYPED_TEST(SequenceQueriesTest, GetGivesTheDefaultOutsideTheRange) {
    const TypeParam items{4, 9};
    int defaults = 0;
    // Each call gives a new value, 100 and then 200, so the results also show how often the
    // fallback ran.
    auto fallback = [&] { return ++defaults * 100; };
    EXPECT_EQ(ListExtensions::Get(items, 0), 4);
    EXPECT_EQ(ListExtensions::Get(items, 1), 9);
    EXPECT_EQ(ListExtensions::Get(items, 2), 0);
    // A negative index must count as out of range and not turn into a huge unsigned one or count
    // from the end.
    EXPECT_EQ(ListExtensions::Get(items, -1), 0);
    EXPECT_EQ(ListExtensions::GetOrElse(items, 1, fallback), 9);
    EXPECT_EQ(defaults, 0);
    EXPECT_EQ(ListExtensions::GetOrElse(items, 2, fallback), 100);
    EXPECT_EQ(ListExtensions::GetOrElse(items, -1, fallback), 200);
}

TYPED_TEST(SequenceQueriesTest, FirstSearchesInOrderAndStopsAtTheFirstHit) {
    const TypeParam items{1, 4, 6, 7};
    std::vector<int> tested;
    auto even = [&](int value) {
        tested.push_back(value);
        return value % 2 == 0;
    };
    EXPECT_EQ(ListExtensions::First(items, even), 4);
    EXPECT_EQ(tested, (std::vector<int>{1, 4}));
    EXPECT_EQ(ListExtensions::First(items), 1);
    // The default 0 looks the same as a found 0; callers who must tell them apart use FirstOrElse,
    // as the next check does with -1.
    EXPECT_EQ(ListExtensions::First(items, [](int value) { return value > 10; }), 0);
    EXPECT_EQ(ListExtensions::FirstOrElse(
                  items, [](int value) { return value > 10; }, [] { return -1; }),
              -1);
    EXPECT_EQ(ListExtensions::FirstOrElse(items, [] { return -1; }), 1);
}

TYPED_TEST(SequenceQueriesTest, AnEmptyContainerGivesDefaultsWithoutCallingTheSearch) {
    const TypeParam empty;
    int calls = 0;
    // This predicate would accept its first element, so a zero count proves that it was not called
    // at all.
    auto count = [&](int) { return ++calls > 0; };
    EXPECT_EQ(ListExtensions::First(empty), 0);
    EXPECT_EQ(ListExtensions::First(empty, count), 0);
    EXPECT_EQ(ListExtensions::FirstOrElse(empty, [] { return 8; }), 8);
    EXPECT_EQ(ListExtensions::FirstOrElse(empty, count, [] { return 8; }), 8);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ListExtensions::IsEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsNotEmpty(empty));
}

TEST(SequenceQueriesTest, MissingAndEmptyContainers) {
    // These checks take a pointer, since a reference could not stand for a missing container.
    const std::vector<int>* missing = nullptr;
    const std::vector<int> empty;
    const std::vector<int> one{1};
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(missing));
    EXPECT_FALSE(ListExtensions::IsNotNullAndNotEmpty(missing));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ListExtensions::IsNotNullAndNotEmpty(&empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&one));
    EXPECT_TRUE(ListExtensions::IsNotNullAndNotEmpty(&one));
}

TEST(SequenceQueriesTest, FixedArraysAndReferenceElements) {
    const int plain[] = {3, 5};
    const std::array<int, 2> fixed{6, 8};
    EXPECT_EQ(ArrayExtensions::Get(plain, 1), 5);
    EXPECT_EQ(ArrayExtensions::Get(fixed, 2), 0);
    EXPECT_TRUE(ArrayExtensions::IsNotNullAndNotEmpty(&plain));

    const std::vector<std::shared_ptr<int>> pointers{std::make_shared<int>(1)};
    // The default of a shared_ptr is null, so an index past the end gives null here.
    EXPECT_EQ(ArrayExtensions::Get(pointers, 1), nullptr);
    EXPECT_EQ(*ArrayExtensions::First(pointers), 1);

    // std::vector<bool> packs its elements and yields proxies instead of bool references, so the
    // queries have to cope with an element that has no address.
    const std::vector<bool> flags{false, true};
    EXPECT_TRUE(ArrayExtensions::First(flags, [](bool flag) { return flag; }));
    EXPECT_TRUE(ArrayExtensions::Get(flags, 1));
}

}  // namespace
