#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/async/Coroutine.h"
#include "platform/async/Scheduler.h"

namespace Platform {

namespace Detail {

// Reports a failure that no awaiter ever saw; defined beside the scheduler so tasks stay header-only.
void ReportUnobservedFailure(const std::exception_ptr& error);

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// The shared state of one coroutine: its frame, and its result once it has finished. Whoever holds the
// last reference (the task value, or the scheduler while it waits) frees the frame.
template <class T>
struct TaskState {
    std::coroutine_handle<> frame;
    std::optional<Stored<T>> value;
    std::exception_ptr error;
    bool done = false;
    bool observed = false;
    ~TaskState() {
        if (error && !observed) ReportUnobservedFailure(error);
        if (frame) frame.destroy();
    }
};

// The state owns the frame and so outlives the promise inside it: the promise may point at it.
template <class T, class Derived>
struct TaskPromiseCore : PromiseBase {
    TaskState<T>* state = nullptr;
    std::suspend_always final_suspend() noexcept {
        state->done = true;
        return {};
    }
    void unhandled_exception() { state->error = std::current_exception(); }
    std::shared_ptr<TaskState<T>> Bind() {
        auto shared = std::make_shared<TaskState<T>>();
        shared->frame = std::coroutine_handle<Derived>::from_promise(static_cast<Derived&>(*this));
        state = shared.get();
        self = shared;
        return shared;
    }
};

template <class T, class Derived>
struct TaskPromise : TaskPromiseCore<T, Derived> {
    template <class U>
    void return_value(U&& value) {
        this->state->value.emplace(std::forward<U>(value));
    }
};

template <class Derived>
struct TaskPromise<void, Derived> : TaskPromiseCore<void, Derived> {
    void return_void() { this->state->value.emplace(); }
};

// Waits, by polling, for another coroutine's state to finish; then hands over its result.
template <class T>
struct StateAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return !state || state->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        auto watched = state;
        Scheduler::Current().Suspend(handle.promise(), handle, [watched] { return watched->done; });
    }
    T await_resume() {
        if (!state) throw std::runtime_error("awaited an empty task");
        state->observed = true;
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
};

}  // namespace Detail

// An asynchronous result on the main thread. It starts at once and runs until its first wait; it may
// finish in the same call. Awaiting it from a routine or another task resumes when it is done. Dropping
// the value does not stop the work.
template <class T = void>
class Task {
public:
    struct promise_type : Detail::TaskPromise<T, promise_type> {
        Task get_return_object() { return Task(this->Bind()); }
        std::suspend_never initial_suspend() noexcept { return {}; }
    };

    Task() = default;

    bool IsValid() const { return static_cast<bool>(_state); }
    bool IsDone() const { return _state && _state->done; }
    bool Failed() const { return _state && _state->done && _state->error; }
    // The result of a finished task; rethrows its failure.
    T Result() const { return Detail::StateAwaiter<T>{_state}.await_resume(); }

    auto operator co_await() const { return Detail::StateAwaiter<T>{_state}; }

private:
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::TaskState<T>> _state;
};

// A routine: work spread over frames that belongs to a component. It does not run until it is started
// (Component::StartRoutine) or awaited by another routine, and it ends when its owner is destroyed.
class Routine {
public:
    struct promise_type : Detail::TaskPromise<void, promise_type> {
        Routine get_return_object() { return Routine(this->Bind()); }
        std::suspend_always initial_suspend() noexcept { return {}; }
    };

    Routine() = default;

    // Runs it until its first wait, owned by `owner` (empty weak pointer: no owner).
    void Start(std::weak_ptr<void> owner, bool owned) {
        if (!_state || _started) return;
        _started = true;
        auto& promise = std::coroutine_handle<promise_type>::from_address(_state->frame.address()).promise();
        promise.owner = std::move(owner);
        promise.owned = owned;
        _state->frame.resume();
    }
    bool IsDone() const { return _state && _state->done; }

    // Awaiting a routine starts it under the awaiting coroutine's owner and resumes when it is done.
    struct Awaiter : Detail::StateAwaiter<void> {
        Routine* routine;
        bool await_ready() noexcept { return false; }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> handle) {
            routine->Start(handle.promise().owner, handle.promise().owned);
            if (!state || state->done) return false;
            Detail::StateAwaiter<void>::await_suspend(handle);
            return true;
        }
    };
    Awaiter operator co_await() {
        Awaiter awaiter;
        awaiter.state = _state;
        awaiter.routine = this;
        return awaiter;
    }

private:
    explicit Routine(std::shared_ptr<Detail::TaskState<void>> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::TaskState<void>> _state;
    bool _started = false;
};

// A task that has already finished with `value`.
template <class T>
Task<T> CompletedTask(T value) {
    co_return value;
}

}  // namespace Platform
