#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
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

// True for a reference that cannot be followed now: a null pointer, an empty smart pointer, a Ref whose
// target is gone, or an empty std::optional. Plain values are never missing. This is what the text and
// hash of an option read; presence tests use IsUnset below.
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

// A weak handle (std::weak_ptr, or a Platform::Ref through its Weak()): it may outlive its target.
template <class T>
concept WeakHandle = requires(const T& value) {
    { value.owner_before(value) } -> std::convertible_to<bool>;
    value.expired();
}
|| requires(const T& value) {
    value.Weak().expired();
};

template <class T>
const auto& WeakOf(const T& value) {
    if constexpr (requires { value.Weak(); }) {
        return value.Weak();
    } else {
        return value;
    }
}

// True for a reference that was never set. Unlike IsMissing, a weak handle whose target has since been
// destroyed counts as set: it still names that object, though it can no longer reach it (Get() reads
// null), so nothing can be called on the destroyed target through it.
template <class T>
bool IsUnset(const T& value) {
    if constexpr (WeakHandle<T>) {
        const auto& weak = WeakOf(value);
        using Weak = std::remove_cvref_t<decltype(weak)>;
        return !weak.owner_before(Weak{}) && !Weak{}.owner_before(weak);
    } else {
        return IsMissing(value);
    }
}

}  // namespace ZeltoGameKit::Core
