#pragma once

#include <memory>
#include <vector>

#include "app/MatchRecord.h"
#include "kit/core/Observer.h"
#include "platform/core/Ref.h"

class GameManager;
class ScreenFinger;

// Follows the matches of a run: a match is the life of one game manager, from the load of scene 0 to the
// next, so a retry is a match of its own. Headless runs without the bot also need someone to press start
// once the menu shows: pass the finger for that.
class MatchRunner {
public:
    explicit MatchRunner(ScreenFinger* startPresser);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // Presses start at the menu of a match that has not been started (with a finger only).
    void BeforeFrame();
    // Takes in what the frame changed.
    void AfterFrame();

    const std::vector<MatchRecord>& Matches() const { return _matches; }
    bool HasResult() const { return !_matches.empty() && _matches.back().HasResult(); }

private:
    ScreenFinger* _startPresser;
    Platform::Ref<GameManager> _gameManager;
    std::vector<MatchRecord> _matches;
    // The stored balance as the coin subject announces it, so that no frame has to read the store.
    std::shared_ptr<ZeltoGameKit::Core::Observer<int>> _coinObserver;
    int _coins = 0;
    int _coinsAtStart = 0;
    double _startTime = 0;
    bool _startPressed = false;
};
