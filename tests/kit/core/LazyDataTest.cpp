/*
 * Checks the states a LazyData can be in (loading, failed, holding data, empty) and what
 * AwaitDataOrNull gives for each. One table covers a reference type, where null means empty, and a
 * second test covers int, which has no null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "kit/core/LazyData.h"

using namespace ZeltoGameKit::Core;

namespace {

using Text = std::shared_ptr<std::string>;

// Each row sets at most one of the three flags. Data with a null reference gives the same row as
// Empty.
TEST(LazyDataTest, EachFactorySetsOneAspect) {
    auto failure = std::make_exception_ptr(std::runtime_error("offline"));
    auto text = std::make_shared<std::string>("x");
    struct Case {
        const char* name;
        LazyData<Text> data;
        bool loading;
        bool failed;
        bool empty;
        Text value;
    };
    const Case cases[] = {
        {"Loading", LazyData<Text>::Loading(), true, false, false, nullptr},
        {"Error", LazyData<Text>::Error(failure), false, true, false, nullptr},
        {"Data", LazyData<Text>::Data(text), false, false, false, text},
        {"Data of a missing reference", LazyData<Text>::Data(nullptr), false, false, true, nullptr},
        {"Empty", LazyData<Text>::Empty(), false, false, true, nullptr},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.data.IsLoading(), test.loading) << test.name;
        EXPECT_EQ(static_cast<bool>(test.data.Exception()), test.failed) << test.name;
        EXPECT_EQ(test.data.isEmpty(), test.empty) << test.name;
        EXPECT_EQ(test.data.Value(), test.value) << test.name;

        auto awaited = test.data.AwaitDataOrNull();
        // The wait is over at once in every state, even Loading, and gives null where there is no
        // value.
        ASSERT_TRUE(awaited.IsDone()) << test.name;
        EXPECT_EQ(awaited.Result(), test.value) << test.name;
    }
    // Equal exception pointers refer to the same exception object, so the failure is passed on and
    // not rebuilt.
    EXPECT_EQ(LazyData<Text>::Error(failure).Exception(), failure);
}

TEST(LazyDataTest, APlainValueIsNeverEmpty) {
    EXPECT_FALSE(LazyData<int>::Empty().isEmpty());
    EXPECT_FALSE(LazyData<int>::Data(0).isEmpty());

    // The stored failure is not rethrown by waiting. The result is the default value, 0 for int.
    auto error = LazyData<int>::Error(std::make_exception_ptr(std::runtime_error("x"))).AwaitDataOrNull();
    ASSERT_TRUE(error.IsDone());
    EXPECT_EQ(error.Result(), 0);
    EXPECT_EQ(LazyData<int>::Data(7).AwaitDataOrNull().Result(), 7);
}

}  // namespace
