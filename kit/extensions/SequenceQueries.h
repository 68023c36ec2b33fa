#pragma once

#include <functional>
#include <iterator>
#include <ranges>
#include <utility>

namespace ZeltoGameKit::Extensions {

// The lookups that ArrayExtensions and ListExtensions share, over any sized container walked first to
// last. "The default value" is a value-initialised element: 0, a null pointer, an empty Ref. Containers
// are taken by reference: only IsNullOrEmpty and IsNotNullAndNotEmpty accept a missing one (a null
// pointer). Search callbacks stop at the first hit; default factories run only when nothing is found.
class SequenceQueries {
public:
    SequenceQueries() = delete;

    // Element 0, or the default value.
    template <std::ranges::sized_range Items>
    static auto First(const Items& items) {
        return Or(items, std::ranges::begin(items));
    }
    // The first element that passes `ifLambda`, or the default value.
    template <std::ranges::sized_range Items, class Test>
    static auto First(const Items& items, Test&& ifLambda) {
        return Or(items, Find(items, ifLambda));
    }
    // Element 0, or defaultLambda().
    template <std::ranges::sized_range Items, class Default>
    static auto FirstOrElse(const Items& items, Default&& defaultLambda) {
        return OrElse(items, std::ranges::begin(items), defaultLambda);
    }
    // The first element that passes `ifLambda`, or defaultLambda().
    template <std::ranges::sized_range Items, class Test, class Default>
    static auto FirstOrElse(const Items& items, Test&& ifLambda, Default&& defaultLambda) {
        return OrElse(items, Find(items, ifLambda), defaultLambda);
    }
    // The element at `index` when 0 <= index < size, else the default value.
    template <std::ranges::sized_range Items>
    static auto Get(const Items& items, int index) {
        return Or(items, At(items, index));
    }
    // The element at `index` when in range, else defaultLambda().
    template <std::ranges::sized_range Items, class Default>
    static auto GetOrElse(const Items& items, int index, Default&& defaultLambda) {
        return OrElse(items, At(items, index), defaultLambda);
    }

    template <std::ranges::sized_range Items>
    static bool IsEmpty(const Items& items) {
        return std::ranges::empty(items);
    }
    template <std::ranges::sized_range Items>
    static bool IsNotEmpty(const Items& items) {
        return !std::ranges::empty(items);
    }
    template <std::ranges::sized_range Items>
    static bool IsNullOrEmpty(const Items* items) {
        return !items || std::ranges::empty(*items);
    }
    template <std::ranges::sized_range Items>
    static bool IsNotNullAndNotEmpty(const Items* items) {
        return !IsNullOrEmpty(items);
    }

protected:
    // A new `Out` of the elements that pass `test`, in order.
    template <class Out, class Items, class Test>
    static Out Gather(const Items& items, Test& test) {
        Out out;
        for (const auto& item : items) {
            if (std::invoke(test, item)) out.push_back(item);
        }
        return out;
    }
    // A new `Out` of map(element) for each element, in order; nothing is flattened.
    template <class Out, class Items, class F>
    static Out Transform(const Items& items, F& map) {
        Out out;
        for (const auto& item : items) out.push_back(std::invoke(map, item));
        return out;
    }

private:
    // Positions are iterators, so that proxy elements (std::vector<bool>) are read while still valid.
    template <class Items, class Test>
    static auto Find(const Items& items, Test& test) {
        auto position = std::ranges::begin(items);
        while (position != std::ranges::end(items) && !std::invoke(test, *position)) ++position;
        return position;
    }
    template <class Items>
    static auto At(const Items& items, int index) {
        if (index < 0 || index >= std::ranges::ssize(items)) return std::ranges::end(items);
        return std::ranges::next(std::ranges::begin(items), index);
    }
    template <class Items, class Position>
    static auto Or(const Items& items, Position position) {
        using Element = std::ranges::range_value_t<Items>;
        return position == std::ranges::end(items) ? Element{} : Element(*position);
    }
    template <class Items, class Position, class Default>
    static auto OrElse(const Items& items, Position position, Default& defaultLambda) {
        using Element = std::ranges::range_value_t<Items>;
        return position == std::ranges::end(items) ? Element(std::invoke(defaultLambda)) : Element(*position);
    }
};

}  // namespace ZeltoGameKit::Extensions
