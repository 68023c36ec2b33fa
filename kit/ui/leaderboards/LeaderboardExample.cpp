/*
 * Connects the buttons to the panel once, at start; each handler holds its own copy of the panel
 * reference and tests it again when it runs.
 */
#include "kit/ui/leaderboards/LeaderboardExample.h"

#include "platform/data/Fields.h"

namespace ZeltoGameKitUI::Example {

void LeaderboardExample::OnStart() {
    auto leaderboard = _leaderboard;
    // Without a panel nothing is wired, while either show button may be missing on its own.
    if (!leaderboard) return;
    if (_showLeaderboard)
        _showLeaderboard->OnClick.AddListener([leaderboard] {
            if (leaderboard) leaderboard->ShowLeaderBoard();
        });
    if (_showLeaderboardIncrement) {
        _showLeaderboardIncrement->OnClick.AddListener([leaderboard] {
            if (leaderboard) leaderboard->ShowLeaderBoardIncrement();
        });
    }
    // The panel's close button does not hide it, so this listener does.
    leaderboard->onClose.AddListener([leaderboard] {
        if (leaderboard) leaderboard->Close();
    });
}

void LeaderboardExample::Reflect(Platform::Fields& fields) {
    fields.Add("_showLeaderboard", _showLeaderboard);
    fields.Add("_showLeaderboardIncrement", _showLeaderboardIncrement);
    fields.Add("_leaderboard", _leaderboard);
}

}  // namespace ZeltoGameKitUI::Example
