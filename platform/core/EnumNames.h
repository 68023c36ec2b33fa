#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace Platform {

// The names of an enumeration, for scene data and log lines. A type opts in with a function found by
// argument-dependent lookup:
//   inline std::span<const EnumName<GateState>> EnumNames(GateState) { return GateStateNames; }
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = requires(E value) {
    { EnumNames(value) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

// The enumerator's name exactly as declared, or "" for a value outside the enumeration.
template <NamedEnum E>
std::string_view NameOf(E value) {
    for (auto& entry : EnumNames(value)) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (auto& entry : EnumNames(E{})) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace Platform
