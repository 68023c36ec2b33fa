#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimatedValue.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/core/Ref.h"
#include "platform/core/SmallArrayAllocator.h"

namespace Platform {

class Transform;

// The controller asset's channels bound to the transforms below a controller's object, with the pose
// they had when bound (the rest pose that no state overrides).
class AnimationPose {
public:
    // Binds every channel of `asset` below `root`; reports a path that leads nowhere on the error log.
    void Bind(const AnimatorControllerAsset& asset, Transform& root);
    const std::vector<AnimatedValue>& RestPose() const { return _rest; }
    // Writes `values` (one per channel) to the bound transforms.
    void Apply(const std::vector<AnimatedValue>& values) const;
    // Writes `clip`'s samples at `time` over the rest pose straight to the bound transforms (no clip: the
    // rest pose): Apply of a pose that one clip alone makes, without building it first.
    void ApplyClip(const AnimationClip* clip, float time) const;

private:
    void Write(int channel, const AnimatedValue& value) const;

    struct Target {
        Ref<Transform> transform;
        AnimatedProperty property;
    };
    std::vector<Target, SmallArrayAllocator<Target>> _targets;  // read by every frame's writes
    std::vector<AnimatedValue> _rest;
};

}  // namespace Platform
