#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Platform {

// One typed parameter of an analytics event, as the SDK takes it.
struct AnalyticsSdkParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

}  // namespace Platform
