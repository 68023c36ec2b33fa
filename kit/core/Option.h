#pragma once

#include <fmt/format.h>

#include <cassert>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "kit/core/NullableReference.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"

namespace ZeltoGameKit::Core {

// A value that may be absent, held as a tagged value rather than a class hierarchy:
//
//   Option<int> a = Some(5);           // the Some case; Content() reads 5
//   Option<int> b = None::Value;       // the None case (so is Option<int>() and the empty option)
//   Option<int> c = 7;                 // a plain T converts to a Some, as does an empty reference
//
// The typed none case has no class of its own: C++ cannot give a class template and the untyped `None`
// the same name, so "a None<T>" is an Option<T> whose IsNone() is true. T needs a default value (a none
// keeps one that is never read).
//
// Equality, as the kit relies on it:
// - option == value (either order), Equals(value): true only for a Some whose content == value; a none
//   never equals a plain value. The value is not unwrapped: Some(Some(5)) == Some(5) is false, since the
//   content Some(5) meets an option where its own content type is expected (Some(none) == none holds).
// - option == option, Equals(option): both none, or both Some with equal contents (the typed equality).
//   Options are values here, so there is no reference comparison and no empty operand.
// - option == None::Value, Equals(None::Value): true exactly for a none. None::Value equals itself and
//   every none of any type, and nothing else.
// - `!=` is always the negation of `==`.
// Text: "Some(" + text of the content + ")", "<null>" standing for a missing reference; "None" for every
// none and for None::Value. Hash: the content's hash, 0 for a missing content, 0 for a none.
template <class T>
class Option;

// The untyped none; its one value converts into the none of any option type.
class None {
public:
    static const None Value;

    bool Equals(None) const { return true; }
    template <class T>
    bool Equals(const Option<T>& option) const {
        return option.IsNone();
    }
    template <class V>
    bool Equals(const V&) const {
        return false;
    }
    friend bool operator==(None, None) { return true; }

    std::string ToString() const { return "None"; }
    std::size_t Hash() const { return 0; }

private:
    constexpr None() = default;
};

inline constexpr None None::Value{};

namespace Detail {

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasHash = requires(const T& value) {
    { value.Hash() } -> std::convertible_to<std::size_t>;
};
template <class T>
concept StdHashable = requires(const T& value) {
    { std::hash<T>{}(value) } -> std::convertible_to<std::size_t>;
};
template <class T>
concept Dereferenceable = requires(const T& value) {
    *value;
};

template <class T>
concept DirectlyTextual = HasToString<T> || std::is_enum_v<T> || fmt::is_formattable<T>::value;

template <class>
inline constexpr bool Unsupported = false;

template <DirectlyTextual T>
std::string DirectTextOf(const T& value) {
    if constexpr (HasToString<T>) {
        return value.ToString();
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (Platform::NamedEnum<T>) {
            if (auto name = Platform::NameOf(value); !name.empty()) return std::string(name);
        }
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
    } else {
        return fmt::format("{}", value);
    }
}

// The text of a content: its ToString(), an enumerator's name (its number when it has none), the usual
// formatting of numbers and text; for a present reference, the text of its target, or the target's
// address when that has no text.
template <class T>
std::string TextOf(const T& value) {
    if (IsMissing(value)) return "<null>";
    if constexpr (DirectlyTextual<T>) {
        return DirectTextOf(value);
    } else if constexpr (Dereferenceable<T>) {
        using Target = std::remove_cvref_t<decltype(*value)>;
        if constexpr (DirectlyTextual<Target>) {
            return DirectTextOf(*value);
        } else {
            return fmt::format("{}", fmt::ptr(&*value));
        }
    } else {
        static_assert(Unsupported<T>, "give the content type a ToString() member or a fmt formatter");
    }
}

// Pointer-like contents without a standard hash (Ref) hash by the address of their target.
template <class T>
std::size_t HashOf(const T& value) {
    if (IsMissing(value)) return 0;
    if constexpr (HasHash<T>) {
        return value.Hash();
    } else if constexpr (StdHashable<T>) {
        return std::hash<T>{}(value);
    } else if constexpr (Dereferenceable<T>) {
        return std::hash<const void*>{}(&*value);
    } else {
        static_assert(Unsupported<T>, "give the content type a Hash() member or a std::hash");
    }
}

template <class T>
inline constexpr bool IsOption = false;
template <class T>
inline constexpr bool IsOption<Option<T>> = true;

// The general equality of a content with a plain value. It does not unwrap its argument: a content that is
// itself an option is compared with the argument as with a plain value, so a Some never equals it (the
// argument is not of the Some's content type), while a none equals any none.
template <class T>
bool GeneralEquals(const T& content, const T& value) {
    if constexpr (IsOption<T>) {
        return content.IsNone() && value.IsNone();
    } else {
        return content == value;
    }
}

// How OfType narrows a reference to a derived type; other pairs of types do not narrow.
template <class From, class To>
struct Downcast {
    static constexpr bool Possible = false;
};
template <class Base, class Derived>
requires std::is_base_of_v<Base, Derived> && std::is_polymorphic_v<Base>
struct Downcast<Base*, Derived*> {
    static constexpr bool Possible = true;
    static Derived* Apply(Base* value) { return dynamic_cast<Derived*>(value); }
};
template <class Base, class Derived>
requires std::is_base_of_v<Base, Derived> && std::is_polymorphic_v<Base>
struct Downcast<std::shared_ptr<Base>, std::shared_ptr<Derived>> {
    static constexpr bool Possible = true;
    static std::shared_ptr<Derived> Apply(const std::shared_ptr<Base>& value) {
        return std::dynamic_pointer_cast<Derived>(value);
    }
};
template <class Base, class Derived>
requires std::is_base_of_v<Base, Derived> && std::is_polymorphic_v<Base>
struct Downcast<Platform::Ref<Base>, Platform::Ref<Derived>> {
    static constexpr bool Possible = true;
    static Platform::Ref<Derived> Apply(const Platform::Ref<Base>& value) {
        return value.template As<Derived>();
    }
};

}  // namespace Detail

template <class T>
class Option {
public:
    using ValueType = T;

    static_assert(std::default_initializable<T>, "an option's content type needs a default value");

    // The none case.
    Option() = default;
    Option(None) {}
    // The Some case; a missing reference is wrapped as well, unchecked.
    Option(T content) : _isSome(true), _content(std::move(content)) {}

    // True exactly for the none case.
    bool IsNone() const { return !_isSome; }
    // The content of a Some; only valid when !IsNone().
    const T& Content() const {
        assert(!IsNone() && "Content() of a none: test IsNone() first");
        return _content;
    }

    // Some(map(content)), even when that is a missing reference; a none stays none and map is not called.
    template <class F>
    auto Map(F&& map) const -> Option<std::decay_t<std::invoke_result_t<F&, const T&>>> {
        if (IsNone()) return {};
        return std::invoke(map, _content);
    }

    // map(content) as it returns it; a none stays none and map is not called.
    template <class F>
    auto MapOptional(F&& map) const -> std::invoke_result_t<F&, const T&> {
        if (IsNone()) return {};
        return std::invoke(map, _content);
    }

    // The content, or `whenNone`.
    T Reduce(const T& whenNone) const { return IsNone() ? whenNone : _content; }
    // The content, or the factory's result; the factory runs only for a none, anew on every call.
    template <class Factory>
    requires std::invocable<Factory&> &&(!std::convertible_to<Factory, T>)T Reduce(Factory&& whenNone) const {
        return IsNone() ? T(std::invoke(whenNone)) : _content;
    }

    // The same option seen as U. U = T keeps it; a reference to a derived class (raw pointer, shared_ptr
    // or Ref) gives a Some holding the narrowed reference, empty when the content is not a U; any other U
    // gives a none.
    template <class U>
    Option<U> OfType() const {
        if constexpr (std::is_same_v<U, T>) {
            return *this;
        } else if constexpr (Detail::Downcast<T, U>::Possible) {
            if (IsNone()) return {};
            return Detail::Downcast<T, U>::Apply(_content);
        } else {
            return {};
        }
    }

    bool Equals(const T& value) const { return !IsNone() && Detail::GeneralEquals(_content, value); }
    bool Equals(const Option& other) const {
        if (IsNone() || other.IsNone()) return IsNone() == other.IsNone();
        return _content == other._content;
    }
    bool Equals(None) const { return IsNone(); }

    friend bool operator==(const Option& option, const T& value) { return option.Equals(value); }
    friend bool operator==(const Option& left, const Option& right) { return left.Equals(right); }
    friend bool operator==(const Option& option, None) { return option.IsNone(); }

    std::string ToString() const { return IsNone() ? "None" : "Some(" + Detail::TextOf(_content) + ")"; }
    std::size_t Hash() const { return IsNone() ? 0 : Detail::HashOf(_content); }

private:
    // A flag beside an always-constructed content rather than std::optional: g++ 12 reports false
    // "maybe uninitialized" reads of a disengaged std::optional in optimised sanitizer builds.
    bool _isSome = false;
    T _content{};
};

// The Some case: Option<int> a = Some(5);
template <class T>
Option<T> Some(T content) {
    return Option<T>(std::move(content));
}

}  // namespace ZeltoGameKit::Core
