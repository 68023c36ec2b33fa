/*
 * Logs the failure of a coroutine whose state is destroyed before anyone takes its result,
 * rethrowing the stored exception to reach its message.
 */
#include "platform/async/Task.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace Platform::Detail {

void ReportUnobservedFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Log::Error(fmt::format("Unhandled failure in a task: {}", exception.what()));
    } catch (...) {
        Log::Error("Unhandled failure in a task");
    }
}

}  // namespace Platform::Detail
