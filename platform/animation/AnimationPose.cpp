/*
 * Binds an asset's channels to transforms and writes poses to them. AppendChannels resolves each
 * path once and records the value found there as the rest pose, keeping both arrays in the order
 * of the asset's channels. Apply and ApplyClip later go through Write, which adds `_first` to a
 * channel number, and end in WriteValue, which touches a transform only when its value differs.
 */
#include "platform/animation/AnimationPose.h"

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace Platform {

namespace {

AnimatedValue Read(const Transform& transform, AnimatedProperty property) {
    // Only the field that belongs to the property is filled; WriteValue picks its field by the
    // same property.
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
// is placed or drawn from it stays as it was). Placements are written in the store, without the transform.
inline void WriteValue(const TransformHandle& transform, AnimatedProperty property,
                       const AnimatedValue& value) {
    // Channels whose path led nowhere have an empty handle and are passed over.
    if (!transform) return;
    const TransformStore::Slot& slot = transform.Slot();
    switch (property) {
        case AnimatedProperty::Position:
            if (slot.Position() != value.vector) {
                slot.Position() = value.vector;
                // Assigning in the store does not go through the transform, so the change has to
                // be announced here.
                slot.Changed();
            }
            break;
        case AnimatedProperty::Rotation:
            if (slot.Rotation() != value.rotation) {
                slot.Rotation() = value.rotation;
                slot.Changed();
            }
            break;
        case AnimatedProperty::Scale:
            if (slot.Scale() != value.vector) {
                slot.Scale() = value.vector;
                slot.Changed();
            }
            break;
        case AnimatedProperty::Active: {
            SceneObject& object = slot.Owner()->Object();
            // Activity belongs to the object, not to the store, and SetActive can run further code
            // such as creating components.
            if (object.ActiveSelf() != value.active) object.SetActive(value.active);
            break;
        }
    }
}

}  // namespace

void AnimationPose::AppendChannels(const AnimatorControllerAsset& asset, Transform& root,
                                   std::vector<Channel>& channels, std::vector<AnimatedValue>& rest) {
    for (const auto& channel : asset.channels) {
        // An empty path means the controller's own object.
        Ref<Transform> transform = channel.path.empty() ? root.Self() : root.Find(channel.path);
        if (!transform) {
            Log::Error(fmt::format("AnimationController on '{}': no object at '{}' below it to animate",
                                   root.Object().Name(), channel.path));
        }
        // A channel without an object is still appended, with an empty handle. Dropping it would
        // shift the later ones away from the asset's channel numbers.
        channels.push_back({transform ? TransformHandle(*transform) : TransformHandle(), channel.property});
        rest.push_back(transform ? Read(*transform, channel.property) : AnimatedValue{});
    }
}

void AnimationPose::CopyRest(std::vector<AnimatedValue>& values) const {
    values.resize(_count);
    for (std::size_t i = 0; i < _count; ++i) values[i] = Rest(i);
}

inline void AnimationPose::Write(std::size_t channel, const AnimatedValue& value) const {
    const Channel& target = _channels[_first + channel];
    WriteValue(target.transform, target.property, value);
}

void AnimationPose::Apply(const std::vector<AnimatedValue>& values) const {
    for (std::size_t i = 0; i < _count; ++i) Write(i, values[i]);
}

void AnimationPose::ApplyClip(const AnimationClip* clip, std::span<const AnimatedValue> samples) const {
    if (!clip) {
        for (std::size_t i = 0; i < _count; ++i) Write(i, Rest(i));
        return;
    }
    // Channels that the clip does not drive are put back to rest, or they would keep what an
    // earlier state wrote.
    for (int channel : clip->undriven) Write(channel, Rest(channel));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto& curve = clip->curves[i];
        // In a pose array a later curve of the same channel simply replaces the earlier value.
        // Here each write reaches the transform, so writing both could mark it as changed on every
        // frame.
        if (!curve.overridden) Write(curve.channel, samples[i]);
    }
}

}  // namespace Platform
