#include "game/analytics/AnalyticsEvent.h"

#include "kit/analytics/AnalyticsKit.h"

void AnalyticsEvent::Log() const {
    ZeltoGameKit::Analytics::AnalyticsKit::LogEvent(Name());
}

std::string AnalyticsEvent::LevelStarted::Name() const {
    return "level_started_" + std::to_string(_level);
}

std::string AnalyticsEvent::LevelFailed::Name() const {
    return "level_failed_" + std::to_string(_level);
}

std::string AnalyticsEvent::LevelCompleted::Name() const {
    return "level_completed_" + std::to_string(_level);
}
