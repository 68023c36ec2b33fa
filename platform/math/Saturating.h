#pragma once

#include <concepts>
#include <limits>

namespace Platform {

// Whole-number arithmetic that stops at the type's limits instead of overflowing (which is undefined for
// signed numbers): for scores, coins, counts and stored levels that data or a long game can push far.
struct Saturating {
    template <std::integral T>
    static constexpr T Add(T a, T b) {
        T sum;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b < T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    template <std::integral T>
    static constexpr T Multiply(T a, T b) {
        T product;
        if (!__builtin_mul_overflow(a, b, &product)) return product;
        return (a < T{}) != (b < T{}) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
};

}  // namespace Platform
