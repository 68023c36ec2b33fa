#pragma once

#include <concepts>
#include <functional>

#include "kit/core/NullableReference.h"
#include "kit/core/Option.h"

namespace ZeltoGameKit::Extensions {

class OptionObjectExtensions {
public:
    OptionObjectExtensions() = delete;

    // Some(obj) when `condition` holds, else none.
    template <class T>
    static Core::Option<T> When(const T& obj, bool condition) {
        if (!condition) return Core::None::Value;
        return obj;
    }
    // When(obj, predicate(obj)); the predicate runs exactly once.
    template <class T, class Predicate>
    requires std::predicate<Predicate&, const T&>
    static Core::Option<T> When(const T& obj, Predicate&& predicate) {
        return When(obj, static_cast<bool>(std::invoke(predicate, obj)));
    }
    // Some(obj) unless it is a reference that was never set (see Core::IsUnset): a Ref to a destroyed
    // object still gives Some, whose content reads null. A plain value always gives Some.
    template <class T>
    static Core::Option<T> NoneIfNull(const T& obj) {
        return When(obj, !Core::IsUnset(obj));
    }
};

}  // namespace ZeltoGameKit::Extensions
