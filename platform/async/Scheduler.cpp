#include "platform/async/Scheduler.h"

#include <cassert>

namespace Platform {
namespace {
Scheduler* current = nullptr;
}

Scheduler::Scheduler() : _previous(current) {
    current = this;
}

Scheduler::~Scheduler() {
    Clear();
    current = _previous;
}

Scheduler& Scheduler::Current() {
    assert(current && "No scheduler: create a World (or a Scheduler in a test) first");
    return *current;
}

void Scheduler::Suspend(PromiseBase& promise, std::coroutine_handle<> handle, std::function<bool()> ready) {
    _entries.push_back({promise.self.lock(), handle, std::move(ready), promise.owner, promise.owned});
}

void Scheduler::Post(std::function<void()> work) {
    std::lock_guard lock(_postedMutex);
    _posted.push_back(std::move(work));
}

void Scheduler::Step(double scaledDelta, double unscaledDelta) {
    ++_pass;
    _scaledTime += scaledDelta;
    _unscaledTime += unscaledDelta;

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_postedMutex);
        posted.swap(_posted);
    }
    for (auto& work : posted) work();

    // Entries parked while this pass runs wait for the next one.
    std::vector<Entry> entries;
    entries.swap(_entries);
    std::vector<Entry> waiting;
    for (auto& entry : entries) {
        if (entry.owned && entry.owner.expired()) continue;  // the owner is gone: the routine ends here
        if (!entry.ready()) {
            waiting.push_back(std::move(entry));
            continue;
        }
        auto keep = std::move(entry.keep);
        entry.handle.resume();
    }
    waiting.insert(waiting.end(), std::make_move_iterator(_entries.begin()),
                   std::make_move_iterator(_entries.end()));
    _entries.swap(waiting);
}

void Scheduler::Clear() {
    // Moved out first: a frame freed here may hold the last reference to another parked state.
    std::vector<Entry> entries;
    entries.swap(_entries);
    entries.clear();
}

}  // namespace Platform
