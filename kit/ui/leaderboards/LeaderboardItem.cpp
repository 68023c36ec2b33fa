/*
 * Writes rank, name and points into separate text labels. Each label is set on its own and skipped
 * when the scene leaves it unset, so a row may show only some of them.
 */
#include "kit/ui/leaderboards/LeaderboardItem.h"

#include <fmt/format.h>

#include "platform/data/Fields.h"

namespace ZeltoGameKitUI::Leaderboards {

void LeaderboardItem::SetPosition(int position) {
    if (_position) _position->SetText(fmt::format("#{}", position));
}

void LeaderboardItem::SetName(const std::string& name) {
    if (_name) _name->SetText(name);
}

void LeaderboardItem::SetPoints(int points) {
    if (_points) _points->SetText(std::to_string(points));
}

void LeaderboardItem::Reflect(Platform::Fields& fields) {
    fields.Add("_position", _position);
    fields.Add("_name", _name);
    fields.Add("_points", _points);
}

}  // namespace ZeltoGameKitUI::Leaderboards
