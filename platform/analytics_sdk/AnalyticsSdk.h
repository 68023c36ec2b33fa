#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/analytics_sdk/AnalyticsApp.h"
#include "platform/analytics_sdk/AnalyticsDependencyStatus.h"
#include "platform/analytics_sdk/AnalyticsParameter.h"
#include "platform/async/Task.h"

namespace Platform {

// The analytics service's SDK as the kit sees it. Events go to a durable outbox in the data folder; the
// events of one frame are written together at the end of that frame.
class AnalyticsSdk {
public:
    // Where the outbox lives (the app's data folder). Until it is set the dependency check fails.
    static void SetDataFolder(std::filesystem::path folder);
    // Opens the outbox; completes on a later frame with Available, or with the reason it cannot be used
    // (then an error line says why).
    static Task<AnalyticsDependencyStatus> CheckAndFixDependenciesAsync();
    // The application handle after a successful check; empty before.
    static std::shared_ptr<AnalyticsApp> DefaultInstance();

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::span<const AnalyticsSdkParameter> parameters);
    // How many events each of the two calls above has taken since the last Reset (recorded for tests:
    // both store an event the same way, so the outbox cannot tell them apart).
    static int EventsWithoutParameters();
    static int EventsWithParameters();

    // Writes this frame's events now (shutdown, tests).
    static void Flush();
    // Forgets the application handle and the counts (a new run in tests).
    static void Reset();
};

}  // namespace Platform
