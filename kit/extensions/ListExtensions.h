#pragma once

#include <functional>
#include <ranges>
#include <type_traits>

#include "kit/extensions/SequenceQueries.h"

namespace ZeltoGameKit::Extensions {

namespace Detail {
// The same kind of container holding R: std::list<int> -> std::list<R>.
template <class Container, class R>
struct Rebind;
template <template <class...> class Container, class Element, class... Rest, class R>
struct Rebind<Container<Element, Rest...>, R> {
    using Type = Container<R>;
};
}  // namespace Detail

// Operations on a growable list (std::vector, std::list, std::deque). Results are new containers of the
// same kind; the input is never changed. The lookups (First, Get, IsEmpty, ...) are SequenceQueries'.
// Changing the list from inside a callback is a caller error.
class ListExtensions : public SequenceQueries {
public:
    // The elements that pass `lambda`, in order.
    template <std::ranges::sized_range List, class Test>
    static List Filter(const List& list, Test&& lambda) {
        return Gather<List>(list, lambda);
    }
    // lambda(element) for each element, as elements of the same type.
    template <std::ranges::sized_range List, class F>
    static List Map(const List& list, F&& lambda) {
        return Transform<List>(list, lambda);
    }
    // lambda(element) for each element, of whatever type lambda returns: one result per element.
    template <std::ranges::sized_range List, class F>
    static auto FlatMap(const List& list, F&& lambda) {
        using Result = std::decay_t<std::invoke_result_t<F&, const std::ranges::range_value_t<List>&>>;
        return Transform<typename Detail::Rebind<List, Result>::Type>(list, lambda);
    }
};

}  // namespace ZeltoGameKit::Extensions
