#pragma once

#include <utility>

#include "platform/async/Task.h"

namespace ZeltoGameKit::Extensions {

// Absorbs the failure of a task: nothing is logged, rethrown or reported. An empty (never started) task
// counts as a failed one. The waits resume on the main thread through the scheduler.
class TaskExtensions {
public:
    TaskExtensions() = delete;

    // Fire and forget: waits for the task and ends quietly whatever its outcome.
    template <class T>
    static void Catch(Platform::Task<T> task) {
        Swallow(std::move(task));
    }
    // The task's result, or the default value of T (a missing reference, 0) when it fails.
    template <class T>
    static Platform::Task<T> CatchToNull(Platform::Task<T> task) {
        T result{};
        try {
            result = co_await task;
        } catch (...) {
            // The failure is the point: it becomes the default value.
        }
        co_return result;
    }

private:
    // Awaiting marks the failure as seen, so the task does not report it when it is freed.
    template <class T>
    static Platform::Task<> Swallow(Platform::Task<T> task) {
        try {
            co_await task;
        } catch (...) {
            // Swallowed on purpose: fire-and-forget work has nobody to report to.
        }
    }
};

}  // namespace ZeltoGameKit::Extensions
