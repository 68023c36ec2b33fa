#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Tween.h"

namespace Platform {

// Moves a transform's world position along a path: the tweened value is the fraction of its length.
class PathTween : public Tween {
public:
    PathTween(Transform& target, CatmullRomPath path, Timing timing)
        : Tween(target.Object(), 0.0f, 1.0f, timing), _target(target.Self()), _path(std::move(path)) {}

protected:
    void Apply(float fraction) override;

private:
    Ref<Transform> _target;
    CatmullRomPath _path;
};

}  // namespace Platform
