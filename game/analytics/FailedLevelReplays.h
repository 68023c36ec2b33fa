#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "kit/analytics/AnalyticsParameter.h"

// Whether a failed level's analytics event carries the replay of the run up to the failure, so that the
// maker can play the level as the player lost it. Off unless the maker turns it on (the application's
// --analytics-replays); the application then gives the replay so far. A replay is bounded in size: one
// larger than MaxBytes is left out, and the event says how large it was instead.
class FailedLevelReplays {
public:
    static constexpr std::size_t MaxBytes = 64 * 1024;
    static constexpr const char* ReplayParameter = "replay";
    static constexpr const char* OmittedParameter = "replay_bytes";

    // `replaySoFar` gives the text of the replay at the moment a level fails.
    static void TurnOn(std::function<std::string()> replaySoFar);
    static void TurnOff();
    // The failed level's event parameters: the replay, or its size when it is too large; none when off.
    static std::shared_ptr<const AnalyticsParameterList> Parameters();

private:
    static inline std::function<std::string()> _replaySoFar;
};
