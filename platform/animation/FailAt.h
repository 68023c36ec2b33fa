#pragma once

#include <string_view>

#include "platform/data/FieldContext.h"

namespace Platform {

// Reports `problem` at the member `field` of the value being read; returns false for the caller to pass on.
inline bool FailAt(FieldContext& context, std::string_view field, std::string_view problem) {
    FieldContext::FieldScope scope(context, field);
    context.Fail(problem);
    return false;
}

}  // namespace Platform
