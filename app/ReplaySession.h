#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/CommandLine.h"
#include "app/MatchRecord.h"
#include "app/ReplayFile.h"

// The run's --record and --replay. A recording hears every input that reaches the game (InputLog) with
// the step it came before, and is written whenever a match gets its result (a page may be closed at any
// moment) and at the end. A replay keeps the live inputs out and feeds the recorded ones on their steps,
// from the seed, step and stored progress of the recorded run, for as many steps as it had: the same
// matches, whatever mode plays it. With --analytics-replays a failed level's analytics event carries the
// recording up to the failure (FailedLevelReplays).
class ReplaySession {
public:
    ReplaySession() = default;
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // First in the run. A --replay is read and checked against the assets' data version, and the options
    // become the recorded run's (seed, step, length, screen size; its store in a folder of its own, so
    // that the player's progress is left alone). False after one error line.
    bool Prepare(CommandLine& options);
    // Once the store and the window are open: a replay sets the progress it started from, a recording
    // notes it and the screen, and starts listening.
    void Begin();
    bool Replaying() const { return _replay.has_value(); }
    // Before the step `step` (the run's first is 0): the replay's inputs of that step go in.
    void BeforeStep(std::int64_t step);
    // After `steps` steps in all: a recording is written when another match has its result.
    void AfterStep(std::int64_t steps, const std::vector<MatchRecord>& matches);
    // Writes the recording once more, whole; false after one error line.
    bool Finish();

private:
    bool Write();
    ReplayFile SoFar() const;

    std::optional<ReplayFile> _replay;
    std::size_t _nextInput = 0;
    std::optional<ReplayFile> _recording;
    std::string _recordPath;  // empty: kept in memory only, for the analytics
    bool _replaysToAnalytics = false;
    std::int64_t _step = 0;
};
