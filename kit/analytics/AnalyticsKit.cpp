/*
 * Runs each logged event as a Send coroutine that waits for FirebaseKit, writes the optional debug
 * line and makes one AnalyticsSdk call. The LogEvent overloads only start that coroutine and move
 * their arguments into it. A parameter list is converted after the wait, and the converted entries
 * feed both the debug line and the SDK.
 */
#include "kit/analytics/AnalyticsKit.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdexcept>

#include "kit/services/FirebaseKit.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/async/Task.h"
#include "platform/log/Log.h"

using namespace Platform;
using ZeltoGameKit::Firebase::FirebaseKit;

namespace ZeltoGameKit::Analytics {
namespace {

// The back end's readiness; throws (failing the awaiting task) when there is no FirebaseKit.
Task<> BackEndReady() {
    auto firebase = FirebaseKit::Instance();
    // This function is no coroutine, so the throw happens while Send evaluates its co_await and is
    // captured in Send's task, not passed to LogEvent's caller.
    if (!firebase) throw std::runtime_error("analytics event not sent: there is no FirebaseKit");
    return firebase->WaitInitialization();
}

// Works on converted entries, so skipped parameters don't show: level=3 and mode=easy give
// "[level=3, mode=easy]", an empty list "[]".
std::string TextOf(const std::vector<AnalyticsSdkParameter>& parameters) {
    std::vector<std::string> entries;
    for (auto& parameter : parameters) {
        std::visit([&](const auto& value) { entries.push_back(fmt::format("{}={}", parameter.name, value)); },
                   parameter.value);
    }
    return fmt::format("[{}]", fmt::join(entries, ", "));
}

// Taken by value because the coroutine may resume after LogEvent has returned, when a reference
// would dangle.
Task<> Send(std::string name) {
    co_await BackEndReady();
    if (AnalyticsKit::DebugLogEnabled) Log::Info("Firebase Analytics - Event: " + name);
    AnalyticsSdk::LogEvent(name);
}

Task<> Send(std::string name, std::shared_ptr<const AnalyticsParameterList> parameters) {
    co_await BackEndReady();
    // Tested after the wait, so a null list fails only once the back end is ready.
    if (!parameters)
        throw std::invalid_argument(fmt::format("analytics event '{}' not sent: no parameter list", name));
    auto converted = AnalyticsKit::ToSdkParameters(*parameters);
    if (AnalyticsKit::DebugLogEnabled) {
        Log::Info(fmt::format("Firebase Analytics - Event: {}, Parameters: {}", name, TextOf(converted)));
    }
    AnalyticsSdk::LogEvent(name, converted);
}

}  // namespace

// The tasks are dropped on purpose: a waiting one is kept by the scheduler, and a failed one reports
// itself on the error log when it is freed.
void AnalyticsKit::LogEvent(std::string name) {
    Send(std::move(name));
}

void AnalyticsKit::LogEvent(std::string name, std::shared_ptr<const AnalyticsParameterList> parameters) {
    Send(std::move(name), std::move(parameters));
}

std::vector<AnalyticsSdkParameter> AnalyticsKit::ToSdkParameters(const AnalyticsParameterList& parameters) {
    std::vector<AnalyticsSdkParameter> converted;
    converted.reserve(parameters.size());
    for (auto& parameter : parameters) {
        // A dynamic_cast of a null pointer yields null, so a missing entry falls through all three
        // tests. The kinds are final siblings, so at most one test matches and their order is
        // free.
        if (auto* text = dynamic_cast<const AnalyticsParameter::String*>(parameter.get())) {
            converted.push_back({text->Name(), text->Value()});
        } else if (auto* real = dynamic_cast<const AnalyticsParameter::Double*>(parameter.get())) {
            converted.push_back({real->Name(), real->Value()});
        } else if (auto* whole = dynamic_cast<const AnalyticsParameter::Long*>(parameter.get())) {
            converted.push_back({whole->Name(), whole->Value()});
        }
    }
    return converted;
}

}  // namespace ZeltoGameKit::Analytics
