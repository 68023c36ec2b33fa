/*
 * Checks that a dictionary lookup separates an absent key from a key whose stored value is null or
 * zero, for both ordered and hashed maps.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "kit/extensions/OptionDictionaryExtensions.h"

using namespace ZeltoGameKit::Extensions;

namespace {

TEST(OptionDictionaryExtensionsTest, TryGetValue) {
    const std::map<std::string, std::shared_ptr<int>> stored{{"set", std::make_shared<int>(2)},
                                                             {"null", nullptr}};
    EXPECT_EQ(*OptionDictionaryExtensions::TryGetValue(stored, "set").Content(), 2);
    auto null = OptionDictionaryExtensions::TryGetValue(stored, "null");
    // This must stop the test on failure, because the next line reads the content of the option.
    ASSERT_FALSE(null.IsNone());
    EXPECT_EQ(null.Content(), nullptr);
    EXPECT_TRUE(OptionDictionaryExtensions::TryGetValue(stored, "absent").IsNone());

    const std::unordered_map<int, int> numbers{{1, 0}};
    // Key 1 holds 0, the default int, so a lookup that took a default value for absence would fail
    // here.
    EXPECT_EQ(OptionDictionaryExtensions::TryGetValue(numbers, 1), 0);
    EXPECT_TRUE(OptionDictionaryExtensions::TryGetValue(numbers, 2).IsNone());
}

}  // namespace
