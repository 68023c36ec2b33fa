#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// An editor-configured event: a list of listeners, created with its owner so that it always exists.
// Code adds std::function listeners; scene data adds bindings to operations by name. Invoking is
// synchronous and re-entrant, and a listener added or removed during an invocation takes effect for
// the next one.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        _listeners.emplace_back(++_lastId, std::move(listener));
        return _lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        auto listeners = _listeners;
        for (auto& [id, listener] : listeners) listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _lastId = 0;
};

}  // namespace Platform
