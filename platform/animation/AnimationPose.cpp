#include "platform/animation/AnimationPose.h"

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/SameBits.h"

namespace Platform {

namespace {

AnimatedValue Read(const Transform& transform, AnimatedProperty property) {
    AnimatedValue value;
    switch (property) {
        case AnimatedProperty::Position:
            value.vector = transform.LocalPosition();
            break;
        case AnimatedProperty::Rotation:
            value.rotation = transform.LocalRotation();
            break;
        case AnimatedProperty::Scale:
            value.vector = transform.LocalScale();
            break;
        case AnimatedProperty::Active:
            value.active = transform.Object().ActiveSelf();
            break;
    }
    return value;
}

// Leaves a transform that already holds the value untouched, so that it does not count as changed (what
// is placed or drawn from it stays as it was).
void WriteRotation(Transform& transform, glm::quat rotation) {
    if (!SameBits(transform.LocalRotation(), rotation)) transform.SetLocalRotation(rotation);
}

void WriteVector(Transform& transform, AnimatedProperty property, glm::vec3 vector) {
    if (property == AnimatedProperty::Position) {
        if (!SameBits(transform.LocalPosition(), vector)) transform.SetLocalPosition(vector);
    } else if (!SameBits(transform.LocalScale(), vector)) {
        transform.SetLocalScale(vector);
    }
}

void WriteValue(Transform& transform, AnimatedProperty property, const AnimatedValue& value) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            WriteVector(transform, property, value.vector);
            break;
        case AnimatedProperty::Rotation:
            WriteRotation(transform, value.rotation);
            break;
        case AnimatedProperty::Active:
            if (transform.Object().ActiveSelf() != value.active) transform.Object().SetActive(value.active);
            break;
    }
}

// A curve's sample at `time` written to its transform, reading only the part of a value it drives.
void WriteSample(Transform& transform, const AnimationClip::Curve& curve, float time) {
    switch (curve.property) {
        case AnimatedProperty::Rotation:
            return WriteRotation(transform, curve.SampleRotation(time));
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            return WriteVector(transform, curve.property, curve.SampleVector(time));
        case AnimatedProperty::Active:
            return WriteValue(transform, curve.property, curve.Sample(time));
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
        _targets.push_back({transform, channel.property});
        _rest.push_back(transform ? Read(*transform, channel.property) : AnimatedValue{});
    }
}

void AnimationPose::Write(int channel, const AnimatedValue& value) const {
    const Target& target = _targets[channel];
    if (Transform* transform = target.transform.Get()) WriteValue(*transform, target.property, value);
}

void AnimationPose::Apply(const std::vector<AnimatedValue>& values) const {
    for (std::size_t i = 0; i < _targets.size(); ++i) Write(static_cast<int>(i), values[i]);
}

void AnimationPose::ApplyClip(const AnimationClip* clip, float time) const {
    if (!clip) return Apply(_rest);
    for (int channel : clip->undriven) Write(channel, _rest[channel]);
    for (const auto& curve : clip->curves) {
        if (curve.overridden) continue;
        if (Transform* transform = _targets[curve.channel].transform.Get())
            WriteSample(*transform, curve, time);
    }
}

}  // namespace Platform
