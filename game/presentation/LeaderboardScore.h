#pragma once

#include <memory>

#include "game/match/GameState.h"
#include "kit/core/Observer.h"
#include "platform/core/Component.h"

// Ranks the player on the kit's leaderboard by their real best score: the leaderboard's points follow
// the stored best at every scene start and after every win (the best is stored before the win screen).
// A player who has won nothing keeps the leaderboard's own starting points.
class LeaderboardScore : public Platform::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    // Copies the stored best score into the leaderboard's points when there is one.
    static void Feed();

private:
    std::shared_ptr<ZeltoGameKit::Core::Observer<GameState>> _gameStateObserver;
};
