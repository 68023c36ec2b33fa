#include "platform/analytics_sdk/AnalyticsApp.h"

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/log/Log.h"

namespace Platform {
namespace {

constexpr std::size_t MaxNameLength = 40;
constexpr std::size_t MaxParameters = 25;

bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameLength) return false;
    for (char c : name) {
        if (c <= ' ' || c > '~') return false;  // printable ASCII, no spaces
    }
    return true;
}

// Why an event is refused, or empty when it may be stored.
std::string Problem(std::string_view name, std::span<const AnalyticsSdkParameter> parameters) {
    if (!IsValidName(name)) return "an event name must be 1 to 40 printable characters without spaces";
    if (parameters.size() > MaxParameters)
        return fmt::format("{} parameters, at most 25 are allowed", parameters.size());
    for (auto& parameter : parameters) {
        if (!IsValidName(parameter.name)) {
            return fmt::format(
                "parameter '{}': a parameter name must be 1 to 40 printable characters without spaces",
                parameter.name);
        }
    }
    return {};
}

std::string ParametersJson(std::span<const AnalyticsSdkParameter> parameters) {
    // A list, not an object, so that the order and any repeated name survive.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (auto& parameter : parameters) {
        std::visit(
            [&](const auto& value) {
                list.push_back({{"name", parameter.name}, {"value", value}});
            },
            parameter.value);
    }
    return list.dump();
}

double Now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

bool AnalyticsApp::LogEvent(std::string_view name, std::span<const AnalyticsSdkParameter> parameters) {
    if (auto problem = Problem(name, parameters); !problem.empty()) {
        Log::Error(fmt::format("Analytics event '{}' refused: {}", name, problem));
        return false;
    }
    if (_salt == 0) _salt = std::random_device{}() | 1ull << 63;  // ids stay unique across devices
    std::string id = fmt::format("{:x}-{}-{}", _salt, _outbox->Launch(), ++_sequence);
    _batch.push_back(
        {std::move(id), Now(), _outbox->Launch(), std::string(name), ParametersJson(parameters), false});
    return true;
}

void AnalyticsApp::WriteBatch() {
    if (!_batch.empty() && _backoff.Due()) FlushBatch();
}

// A failed write keeps the batch for a later try, so nothing is lost while the game runs; an outbox that
// refuses it is rebuilt first.
void AnalyticsApp::FlushBatch() {
    if (_batch.empty()) return;
    if (_outbox->Append(_batch) || (_outbox->Rebuild() && _outbox->Append(_batch))) {
        _batch.clear();
        _backoff.Succeeded();
        return;
    }
    _backoff.Failed();
}

}  // namespace Platform
