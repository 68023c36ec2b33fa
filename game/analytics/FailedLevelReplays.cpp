/*
 * Keeps one callback for the whole process, whose presence is the on/off switch, and calls it
 * afresh for each failed level.
 */
#include "game/analytics/FailedLevelReplays.h"

#include <cstdint>

void FailedLevelReplays::TurnOn(std::function<std::string()> replaySoFar) {
    _replaySoFar = std::move(replaySoFar);
}

void FailedLevelReplays::TurnOff() {
    _replaySoFar = nullptr;
}

std::shared_ptr<const AnalyticsParameterList> FailedLevelReplays::Parameters() {
    if (!_replaySoFar) return nullptr;
    std::string replay = _replaySoFar();
    auto parameters = std::make_shared<AnalyticsParameterList>();
    // The limit itself still fits: 65536 bytes are sent whole, while 65537 are replaced by that
    // number.
    if (replay.size() <= MaxBytes) {
        parameters->push_back(
            std::make_shared<AnalyticsParameter::String>(ReplayParameter, std::move(replay)));
    } else {
        parameters->push_back(std::make_shared<AnalyticsParameter::Long>(
            OmittedParameter, static_cast<std::int64_t>(replay.size())));
    }
    return parameters;
}
