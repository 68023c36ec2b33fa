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

    // Resumes the awaiting routine on the first frame on which the load is done.
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> handle) {
            auto watched = state;
            Scheduler::Current().Suspend(handle.promise(), handle, [watched] { return watched->done; });
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<State> _state;
};

}  // namespace Platform
