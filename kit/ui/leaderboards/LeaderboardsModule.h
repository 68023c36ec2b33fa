#pragma once

namespace ZeltoGameKitUI::Leaderboards {

// Registers the leaderboard components (Leaderboard, LeaderboardItem, LeaderboardExample) under the names
// scene data uses.
class LeaderboardsModule {
public:
    static void RegisterTypes();
};

}  // namespace ZeltoGameKitUI::Leaderboards
