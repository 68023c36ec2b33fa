#pragma once

#include "kit/ui/leaderboards/Leaderboard.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace ZeltoGameKitUI::Example {

// Wires two buttons to a leaderboard panel (show, show after an increment) and closes the panel when it
// asks to close. Fields: "_showLeaderboard", "_showLeaderboardIncrement", "_leaderboard".
class LeaderboardExample : public Platform::Component {
public:
    void OnStart() override;
    void Reflect(Platform::Fields& fields) override;

private:
    Platform::Ref<Platform::Button> _showLeaderboard;
    Platform::Ref<Platform::Button> _showLeaderboardIncrement;
    Platform::Ref<Leaderboards::Leaderboard> _leaderboard;
};

}  // namespace ZeltoGameKitUI::Example
