#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>

#include "kit/core/Option.h"

namespace ZeltoGameKit::Extensions {

// The lazy sequence that SelectOptional returns: walking it calls `map` on each element of the source, in
// order, once per element, and yields the content of every Some. Nothing runs before a walk, and each
// walk calls `map` again. It refers to an lvalue source and owns an rvalue one, like std::views::all.
template <std::ranges::view Source, class Map>
class SelectOptionalView {
    using Mapped =
        std::decay_t<std::invoke_result_t<const Map&, std::ranges::range_reference_t<const Source>>>;

public:
    using Element = typename Mapped::ValueType;

    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const SelectOptionalView& view)
            : _view(&view), _position(std::ranges::begin(view._source)) {
            Settle();
        }

        const Element& operator*() const { return _found.Content(); }
        Iterator& operator++() {
            ++_position;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& iterator, std::default_sentinel_t) { return iterator.AtEnd(); }

    private:
        bool AtEnd() const { return _position == std::ranges::end(_view->_source); }

        // Moves to the next element whose mapping is a Some, keeping that result for operator*.
        void Settle() {
            for (; !AtEnd(); ++_position) {
                _found = std::invoke(_view->_map, *_position);
                if (!_found.IsNone()) return;
            }
        }

        const SelectOptionalView* _view = nullptr;
        std::ranges::iterator_t<const Source> _position{};
        Mapped _found;
    };

    SelectOptionalView(Source source, Map map) : _source(std::move(source)), _map(std::move(map)) {}

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    Source _source;
    Map _map;
};

}  // namespace ZeltoGameKit::Extensions
