/*
 * Keeps one process-wide state behind the static SDK calls: the data folder, the application
 * handle and two counts. The folder must be set before the dependency check, which opens the
 * outbox and creates the handle that later events go through. Until a check has succeeded an event
 * is still counted, but dropped with an error line.
 */
#include "platform/analytics_sdk/AnalyticsSdk.h"

#include <fmt/format.h>

#include "platform/analytics_sdk/AnalyticsBatchWriter.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace Platform {
namespace {
struct SdkState {
    std::filesystem::path folder;
    std::shared_ptr<AnalyticsApp> app;
    int withoutParameters = 0;
    int withParameters = 0;
};
SdkState& State() {
    static SdkState state;
    return state;
}

// A handle that exists is kept, so repeated checks neither open the outbox nor count a launch
// again until Reset. A failed check stores nothing, and the next call starts over.
AnalyticsDependencyStatus OpenApp() {
    auto& state = State();
    if (state.app) return AnalyticsDependencyStatus::Available;
    if (state.folder.empty()) {
        Log::Error("Analytics: no data folder for the outbox");
        return AnalyticsDependencyStatus::UnavailableNoDataFolder;
    }
    std::string error;
    auto outbox = AnalyticsOutbox::Open(state.folder, error);
    if (!outbox) {
        Log::Error(fmt::format("Analytics: the outbox cannot be used: {}", error));
        return AnalyticsDependencyStatus::UnavailableStorage;
    }
    state.app = std::make_shared<AnalyticsApp>(std::move(outbox));
    if (World::HasCurrent()) World::Current().Service<AnalyticsBatchWriter>().Watch(state.app);
    return AnalyticsDependencyStatus::Available;
}

void Queue(std::string_view name, std::span<const AnalyticsSdkParameter> parameters) {
    auto& app = State().app;
    if (!app) {
        Log::Error(fmt::format("Analytics event '{}' dropped: the SDK is not ready", name));
        return;
    }
    app->LogEvent(name, parameters);
}
}  // namespace

void AnalyticsSdk::SetDataFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
}

Task<AnalyticsDependencyStatus> AnalyticsSdk::CheckAndFixDependenciesAsync() {
    // Waits even when the handle already exists, so the answer comes on a later frame in every
    // case.
    co_await NextFrame{};
    co_return OpenApp();
}

std::shared_ptr<AnalyticsApp> AnalyticsSdk::DefaultInstance() {
    return State().app;
}

void AnalyticsSdk::LogEvent(std::string_view name) {
    ++State().withoutParameters;
    Queue(name, {});
}

void AnalyticsSdk::LogEvent(std::string_view name, std::span<const AnalyticsSdkParameter> parameters) {
    ++State().withParameters;
    Queue(name, parameters);
}

int AnalyticsSdk::EventsWithoutParameters() {
    return State().withoutParameters;
}
int AnalyticsSdk::EventsWithParameters() {
    return State().withParameters;
}

void AnalyticsSdk::Flush() {
    if (auto& app = State().app) app->FlushBatch();
}

void AnalyticsSdk::Reset() {
    auto& state = State();
    // Drops only this reference: a caller still holding the handle keeps it alive. The folder
    // stays set, so a new check needs no second SetDataFolder.
    state.app.reset();
    state.withoutParameters = state.withParameters = 0;
}

}  // namespace Platform
