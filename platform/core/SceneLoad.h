#pragma once

#include <memory>

#include "platform/async/Scheduler.h"

namespace Platform {

// The progress of a scene load that completes on a later frame. `co_await` it in a routine.
class SceneLoad {
public:
    struct State {
        bool done = false;
        bool succeeded = false;
    };
    SceneLoad() : _state(std::make_shared<State>()) {}

    bool IsDone() const { return _state->done; }
    bool Succeeded() const { return _state->succeeded; }
    const std::shared_ptr<State>& Progress() const { return _state; }

    WaitUntil operator co_await() const {
        auto state = _state;
        return WaitUntil{[state] { return state->done; }};
    }

private:
    std::shared_ptr<State> _state;
};

}  // namespace Platform
