#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/analytics/AnalyticsParameter.h"
#include "platform/analytics_sdk/AnalyticsParameter.h"

namespace ZeltoGameKit::Analytics {

// The kit's analytics facade. Each event waits until the analytics back end (FirebaseKit) is ready and
// is then handed to the SDK; an event logged once it is ready goes out within the call. Nothing is
// reported to the caller: without a FirebaseKit, or without a parameter list, the event is not sent and
// the failure reaches the error log as an unhandled task failure. After a failed start of the back end,
// events wait for the rest of the run.
class AnalyticsKit {
public:
    AnalyticsKit() = delete;

    // When true, every event writes one line to the log just before it is handed to the SDK (read when
    // the event is sent, not when it is logged).
    static inline bool DebugLogEnabled = false;

    static void LogEvent(std::string name);
    // The list is shared: it is read when the event is sent. An empty list still sends with parameters.
    static void LogEvent(std::string name, std::shared_ptr<const AnalyticsParameterList> parameters);

    // The SDK's form of the list, in order: missing entries and other kinds of parameter are left out.
    static std::vector<Platform::AnalyticsSdkParameter> ToSdkParameters(
        const AnalyticsParameterList& parameters);
};

}  // namespace ZeltoGameKit::Analytics
