#pragma once

#include "platform/core/Component.h"
#include "platform/ui/TextLabel.h"

namespace ZeltoGameKitUI::Leaderboards {

// One row of the leaderboard: rank, name and points. Fields: "_position", "_name", "_points".
class LeaderboardItem : public Platform::Component {
public:
    // Shows "#81" for 81.
    void SetPosition(int position);
    void SetName(const std::string& name);
    void SetPoints(int points);

    void Reflect(Platform::Fields& fields) override;

private:
    Platform::Ref<Platform::TextLabel> _position;
    Platform::Ref<Platform::TextLabel> _name;
    Platform::Ref<Platform::TextLabel> _points;
};

}  // namespace ZeltoGameKitUI::Leaderboards
