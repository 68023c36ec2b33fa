#pragma once

#include <memory>
#include <string>

#include "kit/analytics/AnalyticsParameter.h"

// An analytics event of the game, built with the stored level number and sent by name, without
// parameters: AnalyticsEvent::LevelStarted::Build(level).Log(). The name is the prefix followed by the
// level in decimal, unchanged ("level_started_0", "level_failed_-1"). A failed level carries its replay
// when the maker turns that on (FailedLevelReplays).
class AnalyticsEvent {
public:
    class LevelStarted;
    class LevelFailed;
    class LevelCompleted;

    virtual ~AnalyticsEvent() = default;
    virtual std::string Name() const = 0;
    // Sends the event by name through the kit's analytics facade (it waits for the back end), with its
    // attachment's parameters when it has one.
    void Log() const;

protected:
    AnalyticsEvent() = default;
    // What the event carries besides its name: nothing, unless a kind says otherwise.
    virtual std::shared_ptr<const AnalyticsParameterList> Attachment() const { return nullptr; }
};

class AnalyticsEvent::LevelStarted final : public AnalyticsEvent {
public:
    explicit LevelStarted(int level) : _level(level) {}
    static LevelStarted Build(int level) { return LevelStarted(level); }
    std::string Name() const override;

private:
    int _level;
};

class AnalyticsEvent::LevelFailed final : public AnalyticsEvent {
public:
    explicit LevelFailed(int level) : _level(level) {}
    static LevelFailed Build(int level) { return LevelFailed(level); }
    std::string Name() const override;

protected:
    std::shared_ptr<const AnalyticsParameterList> Attachment() const override;

private:
    int _level;
};

class AnalyticsEvent::LevelCompleted final : public AnalyticsEvent {
public:
    explicit LevelCompleted(int level) : _level(level) {}
    static LevelCompleted Build(int level) { return LevelCompleted(level); }
    std::string Name() const override;

private:
    int _level;
};
