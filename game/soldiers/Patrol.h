#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

// Moves its object back and forth along a smooth path from where it starts through its waypoints, for
// as long as the scene lives.
class Patrol : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;

private:
    float _movingAnimationDuration = 2.0f;  // one pass, start to last waypoint
    std::vector<Platform::Ref<Platform::Transform>> _waypoints;
    Platform::TweenHandle _movingAnimation;
};
