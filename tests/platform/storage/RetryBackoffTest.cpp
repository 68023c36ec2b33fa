#include <gtest/gtest.h>

#include <vector>

#include "platform/storage/RetryBackoff.h"

namespace {

// Which of the next chances try, while every try fails: 1, 2, 4, ... apart, then at most 8 apart.
TEST(RetryBackoffTest, FailuresSpaceTheTriesOutUpToTheLimitAndASuccessEndsIt) {
    Platform::RetryBackoff backoff(7);
    std::vector<int> tried;
    for (int chance = 0; chance < 40; ++chance) {
        if (!backoff.Due()) continue;
        tried.push_back(chance);
        backoff.Failed();
    }
    EXPECT_EQ(tried, std::vector<int>({0, 2, 6, 14, 22, 30, 38}));
    EXPECT_EQ(backoff.Failures(), 7);

    while (!backoff.Due()) {
    }
    backoff.Succeeded();
    EXPECT_TRUE(backoff.Due());
    EXPECT_TRUE(backoff.Due()) << "after a success every chance tries";
    EXPECT_EQ(backoff.Failures(), 0);
}

}  // namespace
