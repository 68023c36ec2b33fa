#include "game/soldiers/Patrol.h"

#include <algorithm>

#include "kit/extensions/ArrayExtensions.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"

using Platform::Ref;

void Patrol::Reflect(Platform::Fields& fields) {
    fields.Add("movingAnimationDuration", _movingAnimationDuration);
    fields.Add("waypoints", _waypoints);
}

// The own position twice and the last waypoint again serve as the curve's end controls, so a pass
// starts here, runs through every waypoint and ends on the last one.
void Patrol::OnStart() {
    if (_waypoints.empty()) return;
    if (std::any_of(_waypoints.begin(), _waypoints.end(),
                    [](const Ref<Platform::Transform>& waypoint) { return !waypoint; })) {
        return Platform::Log::Error("Missing waypoint for current patrol!");
    }
    auto points =
        ZeltoGameKit::Extensions::ArrayExtensions::ToList(ZeltoGameKit::Extensions::ArrayExtensions::FlatMap(
            _waypoints, [](const Ref<Platform::Transform>& waypoint) { return waypoint->Position(); }));
    glm::vec3 start = Transform().Position();
    points.insert(points.begin(), {start, start});
    points.push_back(points.back());
    _movingAnimation =
        Platform::Tweens::Of(Platform::World::Current())
            .Path(Transform(), std::move(points), _movingAnimationDuration, -1, Platform::LoopType::Yoyo);
}
