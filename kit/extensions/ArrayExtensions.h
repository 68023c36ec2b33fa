#pragma once

#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <vector>

#include "kit/extensions/SequenceQueries.h"

namespace ZeltoGameKit::Extensions {

// Operations on a fixed-size array: a std::vector used as one, a std::array or a C array. Results are new
// std::vectors; the input is never changed. The lookups (First, Get, IsEmpty, ...) are SequenceQueries'.
class ArrayExtensions : public SequenceQueries {
public:
    // Calls `lambda` on each element, first to last.
    template <std::ranges::sized_range Items, class Action>
    static void ForEach(const Items& array, Action&& lambda) {
        for (const auto& item : array) std::invoke(lambda, item);
    }
    // The elements that pass `lambda`, in order.
    template <std::ranges::sized_range Items, class Test>
    static auto Filter(const Items& array, Test&& lambda) {
        return Gather<std::vector<std::ranges::range_value_t<Items>>>(array, lambda);
    }
    // lambda(element) at each index, as elements of the same type.
    template <std::ranges::sized_range Items, class F>
    static auto Map(const Items& array, F&& lambda) {
        return Transform<std::vector<std::ranges::range_value_t<Items>>>(array, lambda);
    }
    // lambda(element) at each index, of whatever type lambda returns: one result per element.
    template <std::ranges::sized_range Items, class F>
    static auto FlatMap(const Items& array, F&& lambda) {
        using Result = std::decay_t<std::invoke_result_t<F&, const std::ranges::range_value_t<Items>&>>;
        return Transform<std::vector<Result>>(array, lambda);
    }
    // A new list of the elements, in order.
    template <std::ranges::sized_range Items>
    static auto ToList(const Items& array) {
        return std::vector<std::ranges::range_value_t<Items>>(std::ranges::begin(array),
                                                              std::ranges::end(array));
    }
};

}  // namespace ZeltoGameKit::Extensions
