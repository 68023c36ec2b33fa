#pragma once

#include <string_view>
#include <vector>

#include "platform/data/FieldContext.h"

namespace Platform {

// Helpers for checking an asset's values after they are read, so that a fault names its field.
struct FieldChecks {
    // Reports `problem` at the member `field` of the value being checked; false for the caller to pass on.
    static bool FailAt(FieldContext& context, std::string_view field, std::string_view problem) {
        FieldContext::FieldScope scope(context, field);
        context.Fail(problem);
        return false;
    }

    // Runs `check` on each item of the list `field`, inside that item's scope ("field[i]"); stops at the
    // first that fails.
    template <class T, class Check>
    static bool Each(std::vector<T>& items, std::string_view field, FieldContext& context, Check check) {
        FieldContext::FieldScope scope(context, field);
        for (std::size_t i = 0; i < items.size(); ++i) {
            FieldContext::FieldScope item(context, i);
            if (!check(items[i])) return false;
        }
        return true;
    }
};

}  // namespace Platform
