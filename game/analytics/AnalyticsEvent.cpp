/*
 * Turns a level event into a call on the analytics kit: Log asks the concrete kind for its name
 * and its attachment, and a null attachment selects the send by name alone.
 */
#include "game/analytics/AnalyticsEvent.h"

#include "game/analytics/FailedLevelReplays.h"
#include "kit/analytics/AnalyticsKit.h"

using ZeltoGameKit::Analytics::AnalyticsKit;

void AnalyticsEvent::Log() const {
    if (auto parameters = Attachment())
        AnalyticsKit::LogEvent(Name(), std::move(parameters));
    else
        AnalyticsKit::LogEvent(Name());
}

std::string AnalyticsEvent::LevelStarted::Name() const {
    return "level_started_" + std::to_string(_level);
}

std::string AnalyticsEvent::LevelFailed::Name() const {
    return "level_failed_" + std::to_string(_level);
}

std::shared_ptr<const AnalyticsParameterList> AnalyticsEvent::LevelFailed::Attachment() const {
    // Null while replays are turned off, so a failure then goes out like the other kinds.
    return FailedLevelReplays::Parameters();
}

std::string AnalyticsEvent::LevelCompleted::Name() const {
    return "level_completed_" + std::to_string(_level);
}
