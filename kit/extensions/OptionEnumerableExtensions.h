#pragma once

#include <functional>
#include <ranges>
#include <type_traits>
#include <utility>

#include "kit/core/Option.h"
#include "kit/extensions/SelectOptionalView.h"

namespace ZeltoGameKit::Extensions {

// Options out of any sequence that can be walked. An element that is a missing reference still gives a
// Some holding it.
class OptionEnumerableExtensions {
public:
    OptionEnumerableExtensions() = delete;

    // Some(first element), or none; draws only the first element.
    template <std::ranges::input_range Sequence>
    static auto FirstOrNone(Sequence&& sequence) {
        return FirstOrNone(std::forward<Sequence>(sequence), [](const auto&) { return true; });
    }
    // Some of the first element that passes `predicate`, or none; stops at the first hit.
    template <std::ranges::input_range Sequence, class Predicate>
    static auto FirstOrNone(Sequence&& sequence, Predicate&& predicate) {
        using Element = std::ranges::range_value_t<Sequence>;
        for (auto&& element : sequence) {
            if (std::invoke(predicate, element)) return Core::Option<Element>(element);
        }
        return Core::Option<Element>();
    }
    // Some(last element), or none; walks the whole sequence.
    template <std::ranges::input_range Sequence>
    static auto LastOrNone(Sequence&& sequence) {
        Core::Option<std::ranges::range_value_t<Sequence>> last;
        for (auto&& element : sequence) last = element;
        return last;
    }
    // A lazy sequence of the contents of the Somes that `map` gives for the elements (see
    // SelectOptionalView). An lvalue sequence must outlive the result.
    template <std::ranges::viewable_range Sequence, class Map>
    static auto SelectOptional(Sequence&& sequence, Map&& map) {
        return SelectOptionalView<std::views::all_t<Sequence>, std::decay_t<Map>>(
            std::views::all(std::forward<Sequence>(sequence)), std::forward<Map>(map));
    }
};

}  // namespace ZeltoGameKit::Extensions
