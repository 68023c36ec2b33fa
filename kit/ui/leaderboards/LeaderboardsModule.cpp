/*
 * Registers the panel, its row and the example by plain names without a namespace, even though the
 * example lives in another one; the strings must stay when a class is renamed.
 */
#include "kit/ui/leaderboards/LeaderboardsModule.h"

#include "kit/ui/leaderboards/Leaderboard.h"
#include "kit/ui/leaderboards/LeaderboardExample.h"
#include "kit/ui/leaderboards/LeaderboardItem.h"
#include "platform/core/ComponentTypes.h"

namespace ZeltoGameKitUI::Leaderboards {

void LeaderboardsModule::RegisterTypes() {
    using Platform::ComponentTypes;
    ComponentTypes::Register<Leaderboard>("Leaderboard");
    ComponentTypes::Register<LeaderboardItem>("LeaderboardItem");
    ComponentTypes::Register<Example::LeaderboardExample>("LeaderboardExample");
}

}  // namespace ZeltoGameKitUI::Leaderboards
