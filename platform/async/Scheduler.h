#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/async/Coroutine.h"

namespace Platform {

// What every routine and task promise carries: a keep-alive handle to its own state, and the scene
// object component that owns it (a routine stops when its owner is destroyed).
struct PromiseBase {
    std::weak_ptr<void> self;
    std::weak_ptr<void> owner;
    bool owned = false;
};

// Resumes suspended routines and tasks on the main thread, once per frame. Everything waits by polling
// a readiness test, so a wait never needs a thread or a callback from elsewhere.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the running world (or of a test that made its own).
    static Scheduler& Current();

    // Parks a suspended coroutine until `ready` returns true on a later pass.
    void Suspend(PromiseBase& promise, std::coroutine_handle<> handle, std::function<bool()> ready);
    // Runs `work` on the main thread during the next pass. Safe to call from any thread.
    void Post(std::function<void()> work);

    // One pass: advances scaled and unscaled time, runs posted work, then resumes every coroutine that
    // was parked before this pass and is now ready (in the order they were parked).
    void Step(double scaledDelta, double unscaledDelta);

    std::uint64_t Pass() const { return _pass; }
    double ScaledTime() const { return _scaledTime; }
    double UnscaledTime() const { return _unscaledTime; }
    std::size_t Waiting() const { return _entries.size(); }
    // Drops every parked coroutine (their frames are freed with their last owner).
    void Clear();

private:
    struct Entry {
        std::shared_ptr<void> keep;
        std::coroutine_handle<> handle;
        std::function<bool()> ready;
        std::weak_ptr<void> owner;
        bool owned;
    };
    std::vector<Entry> _entries;
    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
    std::uint64_t _pass = 0;
    double _scaledTime = 0;
    double _unscaledTime = 0;
    Scheduler* _previous;
};

// `co_await NextFrame{}` resumes on the next pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        auto& scheduler = Scheduler::Current();
        std::uint64_t pass = scheduler.Pass();
        scheduler.Suspend(handle.promise(), handle, [&scheduler, pass] { return scheduler.Pass() > pass; });
    }
    void await_resume() const noexcept {}
};

// `co_await WaitUntil(test)` resumes on the first pass on which the test holds (at once if it holds now).
// g++ 12 destroys the captures of a lambda written inside a co_await expression twice when they need
// destroying, so the test may capture only plain values, pointers and references.
class WaitUntil {
public:
    template <class Test>
    explicit WaitUntil(Test test) : _test(std::move(test)) {
        static_assert(std::is_trivially_destructible_v<Test>,
                      "capture only plain values, pointers or references in a WaitUntil test");
    }
    bool await_ready() const { return _test(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Scheduler::Current().Suspend(handle.promise(), handle, _test);
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> _test;
};

// `co_await WaitSeconds{s}` resumes once s seconds of scaled time have passed (frozen at time scale 0).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        auto& scheduler = Scheduler::Current();
        double end = scheduler.ScaledTime() + seconds;
        scheduler.Suspend(handle.promise(), handle,
                          [&scheduler, end] { return scheduler.ScaledTime() >= end; });
    }
    void await_resume() const noexcept {}
};

}  // namespace Platform
