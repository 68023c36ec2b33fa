/*
 * Ties a run to a replay file, as its source or as its product. Prepare must come before the
 * options are used, since a replay rewrites them; Begin follows once store and screen exist, and
 * then BeforeStep and AfterStep enclose the steps. The current step number is shared state: the
 * input listener stamps each event with it, so it has to be right whenever an event can arrive.
 */
#include "app/ReplaySession.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/ButtonPress.h"
#include "app/DataFolder.h"
#include "app/DataVersion.h"
#include "game/analytics/FailedLevelReplays.h"
#include "game/match/CacheManager.h"
#include "platform/input/InputLog.h"
#include "platform/input/ScreenInfo.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

using Platform::InputEvent;
using Platform::InputLog;
using Platform::PreferenceStore;

namespace {
// The stored progress that decides which level a match plays and what it starts with.
constexpr std::string_view ProgressKeys[] = {CacheManager::LevelKey, CacheManager::CoinsKey,
                                             CacheManager::BestScoreKey};
constexpr const char* ReplayFolder = "replay";
}  // namespace

// The input listener and the analytics callback both hold `this`, so neither may outlive the
// session.
ReplaySession::~ReplaySession() {
    FailedLevelReplays::TurnOff();
    InputLog::SetListener({});
    InputLog::SetReplaying(false);
}

bool ReplaySession::Prepare(CommandLine& options) {
    // A failed level's analytics event takes the run's recording so far: a run records, in memory at
    // least, whenever that is on.
    _replaysToAnalytics = options.AnalyticsReplays && options.Replay.empty();
    if (!options.Record.empty() || _replaysToAnalytics) {
        _recordPath = options.Record;
        _recording.emplace();
        _recording->seed = options.Seed;
        _recording->dataVersion = DataVersion::Of(options.Assets);
        _recording->fixedDt = options.FixedDt;
    }
    if (options.Replay.empty()) return true;
    std::string error;
    _replay = ReplayFile::Load(options.Replay, error);
    if (!_replay) {
        Platform::Log::Error(error);
        return false;
    }
    auto version = DataVersion::Of(options.Assets);
    if (_replay->dataVersion != version) {
        Platform::Log::Error(fmt::format("--replay {}: recorded on data version {}, these assets are {}",
                                         options.Replay, _replay->dataVersion, version));
        return false;
    }
    options.Seed = _replay->seed;
    options.FixedDt = _replay->fixedDt;
    // A frame limit already set in the options is kept; otherwise the run ends after the recorded
    // number of steps.
    if (!options.Frames) options.Frames = static_cast<int>(_replay->steps);
    // A recording that stopped before its first result has 0 matches, but the run still needs one
    // level to play.
    options.Levels = std::max(1, _replay->matches);
    // The first size event is the screen the recorded run began with, because Begin notes it ahead
    // of all other inputs.
    auto size = std::find_if(
        _replay->inputs.begin(), _replay->inputs.end(),
        [](const ReplayFile::Input& input) { return input.event.kind == InputEvent::Kind::Size; });
    if (size != _replay->inputs.end()) options.WindowSize = glm::ivec2(size->event.point);
    std::filesystem::path folder =
        options.DataDir.empty() ? DefaultDataFolder() : std::filesystem::path(options.DataDir);
    if (folder.empty()) return false;
    folder /= ReplayFolder;
    std::error_code ignored;
    // Begin sets only the keys the recording holds, so a key left over from an earlier replay
    // would otherwise stay and change the run.
    std::filesystem::remove_all(folder, ignored);
    options.DataDir = folder.string();
    // The window's own size and the players' taps stay out from the start.
    InputLog::SetReplaying(true);
    return true;
}

void ReplaySession::Begin() {
    if (_replay) {
        for (auto& [key, value] : _replay->store) PreferenceStore::SetInt(key, value);
        return;
    }
    if (!_recording) return;
    for (auto key : ProgressKeys) {
        // A key that was never set is left out rather than stored as 0, so the replay leaves it
        // unset too.
        if (PreferenceStore::HasKey(key)) _recording->store[std::string(key)] = PreferenceStore::GetInt(key);
    }
    auto note = [this](const InputEvent& event) { _recording->inputs.push_back({_step, event}); };
    // The listener hears only what comes after it is set, so the starting size and safe area are
    // noted by hand first, under step 0.
    note(InputEvent::At(InputEvent::Kind::Size, Platform::ScreenInfo::Size()));
    note(InputEvent::SafeAreaOf(Platform::ScreenInfo::SafeArea()));
    InputLog::SetListener(note);
    if (_replaysToAnalytics) FailedLevelReplays::TurnOn([this] { return SoFar().Text(); });
}

// Inside the step that ends a match: that step, and that match, are the recording's last.
ReplayFile ReplaySession::SoFar() const {
    // Works on a copy, as the recording itself goes on. Steps count from 0, so during step 41 the
    // run has 42 steps; the match is added because AfterStep has not counted it yet.
    ReplayFile replay = *_recording;
    replay.steps = _step + 1;
    replay.matches = _recording->matches + 1;
    return replay;
}

void ReplaySession::BeforeStep(std::int64_t step) {
    _step = step;
    if (!_replay) return;
    auto& inputs = _replay->inputs;
    // Relies on inputs being in step order, as they were recorded. With inputs at steps 0, 0 and
    // 3, step 0 feeds two, steps 1 and 2 none, and step 3 the last.
    for (; _nextInput < inputs.size() && inputs[_nextInput].step <= step; ++_nextInput) {
        const auto& event = inputs[_nextInput].event;
        // An operation was recorded by name, with no point to tap, so it is called directly
        // instead of going in as pointer input.
        if (event.kind == InputEvent::Kind::Operation)
            ButtonPress::CallBoundOperation(event.name);
        else
            InputLog::Replay(event);
    }
}

void ReplaySession::AfterStep(std::int64_t steps, const std::vector<MatchRecord>& matches) {
    // What arrives between steps (a window's events, before a frame's steps) comes before the next one.
    _step = steps;
    if (!_recording) return;
    _recording->steps = steps;
    int finished = static_cast<int>(std::count_if(
        matches.begin(), matches.end(), [](const MatchRecord& match) { return match.HasResult(); }));
    // Most steps finish no match, and this keeps them from writing the file.
    if (finished == _recording->matches) return;
    _recording->matches = finished;
    Write();
}

bool ReplaySession::Finish() {
    // Writes even when no match has finished since the last write, so that the steps and inputs
    // after it are in the file too.
    return !_recording || Write();
}

bool ReplaySession::Write() {
    // Without a path the recording lives in memory only, and that counts as success.
    if (_recordPath.empty() || _recording->Save(_recordPath)) return true;
    Platform::Log::Error(fmt::format("--record {}: the file cannot be written", _recordPath));
    return false;
}
