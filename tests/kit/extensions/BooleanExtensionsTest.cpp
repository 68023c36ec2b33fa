/*
 * Drives four conditional helpers through one table, with a row for each helper and each boolean
 * value. A row wraps its helper in a lambda of one common signature, so the loop can hand the same
 * two recording actions to helpers that take one action or two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/extensions/BooleanExtensions.h"

using namespace ZeltoGameKit::Extensions;

namespace {

TEST(BooleanExtensionsTest, EachBranchRunsOnlyForItsValue) {
    struct Case {
        const char* name;
        std::function<void(bool, std::function<void()>, std::function<void()>)> call;
        bool value;
        // The letters tell which argument ran, not which value was passed: "t" is the first
        // action, so IfNot(false) expects "t". An empty string means that nothing ran.
        std::string ran;
    };
    using Action = std::function<void()>;
    const Case cases[] = {
        {"If(true)", [](bool v, Action t, Action) { BooleanExtensions::If(v, t); }, true, "t"},
        {"If(false)", [](bool v, Action t, Action) { BooleanExtensions::If(v, t); }, false, ""},
        {"IfNot(false)", [](bool v, Action t, Action) { BooleanExtensions::IfNot(v, t); }, false, "t"},
        {"IfNot(true)", [](bool v, Action t, Action) { BooleanExtensions::IfNot(v, t); }, true, ""},
        {"IfOrElse(true)", [](bool v, Action t, Action f) { BooleanExtensions::IfOrElse(v, t, f); }, true,
         "t"},
        {"IfOrElse(false)", [](bool v, Action t, Action f) { BooleanExtensions::IfOrElse(v, t, f); }, false,
         "f"},
        {"IfNotOrElse(false)", [](bool v, Action t, Action f) { BooleanExtensions::IfNotOrElse(v, t, f); },
         false, "t"},
        {"IfNotOrElse(true)", [](bool v, Action t, Action f) { BooleanExtensions::IfNotOrElse(v, t, f); },
         true, "f"},
    };
    for (const auto& test : cases) {
        // A fresh string for each row keeps the rows apart, and an action that ran twice would
        // show as "tt".
        std::string ran;
        test.call(
            test.value, [&] { ran += "t"; }, [&] { ran += "f"; });
        EXPECT_EQ(ran, test.ran) << test.name;
    }
}

}  // namespace
