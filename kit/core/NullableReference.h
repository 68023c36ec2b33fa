#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <type_traits>

namespace ZeltoGameKit::Core {

// A type whose values may be a missing reference: raw and smart pointers, Platform::Ref, std::function.
template <class T>
concept NullableReference = std::is_pointer_v<T> || requires(const T& value) {
    { value == nullptr } -> std::convertible_to<bool>;
};

template <class T>
inline constexpr bool IsStdOptional = false;
template <class T>
inline constexpr bool IsStdOptional<std::optional<T>> = true;

// True for a missing reference: a null pointer, an empty smart pointer, a Ref whose target is gone (a Ref
// cannot be followed once its target is destroyed, so it counts as missing rather than as present), or
// an empty std::optional. Plain values are never missing.
template <class T>
bool IsMissing(const T& value) {
    if constexpr (IsStdOptional<T>) {
        return !value.has_value();
    } else if constexpr (NullableReference<T>) {
        return value == nullptr;
    } else {
        return false;
    }
}

}  // namespace ZeltoGameKit::Core
