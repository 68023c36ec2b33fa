#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/animation/AnimatedValue.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/core/TransformHandle.h"

namespace Platform {

class Transform;

// One controller's channels (the controller asset's channels bound to the transforms below its object)
// and their rest poses (the pose each had when bound, which no state overrides), seen in the
// AnimationSystem's storage of every controller's, for the length of one call. The rest poses lie apart
// from the channels, in the same order: most frames write clips and read no rest pose. It reads that
// storage by index, so that a write which makes a controller (an object made active) leaves it valid.
class AnimationPose {
public:
    struct Channel {
        TransformHandle transform;
        AnimatedProperty property = AnimatedProperty::Position;
    };
    // Appends every channel of `asset` bound below `root`, and its rest pose; reports a path that leads
    // nowhere on the error log.
    static void AppendChannels(const AnimatorControllerAsset& asset, Transform& root,
                               std::vector<Channel>& channels, std::vector<AnimatedValue>& rest);

    // The `count` channels and rest poses from `first` on.
    AnimationPose(const std::vector<Channel>& channels, const std::vector<AnimatedValue>& rest,
                  std::size_t first, std::size_t count)
        : _channels(channels), _rest(rest), _first(first), _count(count) {}

    // `values` made the rest pose, one value per channel.
    void CopyRest(std::vector<AnimatedValue>& values) const;
    // Writes `values` (one per channel) to the bound transforms.
    void Apply(const std::vector<AnimatedValue>& values) const;
    // Writes `clip`'s `samples` (one per curve) over the rest pose straight to the bound transforms (no clip:
    // the rest pose): Apply of a pose that one clip alone makes, without building it first.
    void ApplyClip(const AnimationClip* clip, std::span<const AnimatedValue> samples) const;

private:
    void Write(std::size_t channel, const AnimatedValue& value) const;
    const AnimatedValue& Rest(std::size_t channel) const { return _rest[_first + channel]; }

    const std::vector<Channel>& _channels;
    const std::vector<AnimatedValue>& _rest;
    std::size_t _first;
    std::size_t _count;
};

}  // namespace Platform
