/*
 * Connects channel numbers to real transforms. Bind looks up each channel's transform once and
 * records the value it has then as the rest pose; Apply and ApplyClip later write by channel
 * number alone. Targets and rest values stay parallel to the asset's channel list, so one index
 * serves all three.
 */
#include "platform/animation/AnimationPose.h"

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace Platform {

namespace {

AnimatedValue Read(const Transform& transform, AnimatedProperty property) {
    // Only the member that belongs to the property is filled, and WriteValue reads that same
    // member.
    AnimatedValue value;
    switch (property) {
        case AnimatedProperty::Position: value.vector = transform.LocalPosition(); break;
        case AnimatedProperty::Rotation: value.rotation = transform.LocalRotation(); break;
        case AnimatedProperty::Scale: value.vector = transform.LocalScale(); break;
        case AnimatedProperty::Active: value.active = transform.Object().ActiveSelf(); break;
    }
    return value;
}

// Leaves a transform that already holds the value untouched, so that it does not count as changed (what
// is placed or drawn from it stays as it was).
void WriteValue(Transform& transform, AnimatedProperty property, const AnimatedValue& value) {
    switch (property) {
        case AnimatedProperty::Position:
            if (transform.LocalPosition() != value.vector) transform.SetLocalPosition(value.vector);
            break;
        case AnimatedProperty::Rotation:
            if (transform.LocalRotation() != value.rotation) transform.SetLocalRotation(value.rotation);
            break;
        case AnimatedProperty::Scale:
            if (transform.LocalScale() != value.vector) transform.SetLocalScale(value.vector);
            break;
        case AnimatedProperty::Active:
            if (transform.Object().ActiveSelf() != value.active) transform.Object().SetActive(value.active);
            break;
    }
}

}  // namespace

void AnimationPose::Bind(const AnimatorControllerAsset& asset, Transform& root) {
    _targets.clear();
    _rest.clear();
    _targets.reserve(asset.channels.size());
    for (const auto& channel : asset.channels) {
        Ref<Transform> transform = channel.path.empty() ? root.Self() : root.Find(channel.path);
        if (!transform) {
            Log::Error(fmt::format("AnimationController on '{}': no object at '{}' below it to animate",
                                   root.Object().Name(), channel.path));
        }
        // A path that was not found still gets an entry, because dropping it would shift the
        // number of every channel after it.
        _targets.push_back({transform, channel.property});
        _rest.push_back(transform ? Read(*transform, channel.property) : AnimatedValue{});
    }
}

void AnimationPose::Write(int channel, const AnimatedValue& value) const {
    const Target& target = _targets[channel];
    // The reference is resolved at each write, and a target that has no transform is skipped.
    if (Transform* transform = target.transform.Get()) WriteValue(*transform, target.property, value);
}

void AnimationPose::Apply(const std::vector<AnimatedValue>& values) const {
    // Expects at least one value per bound channel.
    for (std::size_t i = 0; i < _targets.size(); ++i) Write(static_cast<int>(i), values[i]);
}

void AnimationPose::ApplyClip(const AnimationClip* clip, float time) const {
    if (!clip) return Apply(_rest);
    // Undriven channels and curves that are not overridden together write each channel once. With
    // four channels and curves on 0, 2 and 2, channels 1 and 3 get their rest values and the first
    // curve on 2 is skipped; writing it too could mark the transform as changed in every frame.
    for (int channel : clip->undriven) Write(channel, _rest[channel]);
    for (const auto& curve : clip->curves) {
        if (!curve.overridden) Write(curve.channel, curve.Sample(time));
    }
}

}  // namespace Platform
