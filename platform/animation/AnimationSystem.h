#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/animation/AnimationLayerPlayback.h"
#include "platform/animation/AnimationPose.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/animation/ClipSampleCache.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"

namespace Platform {

class World;
class AnimationController;

// Updates every animation controller of an active object once per frame, in the Animation phase (after
// every OnFrame, routine and tween, so parameters set this frame count this frame). Controllers join it
// on creation, and are updated in that order.
//
// It keeps what the controllers play: each kind of their state (parameters, layers, bound channels, blend
// slots) in one array for all controllers, each controller's part of it in one piece, in the order of the
// controllers. A controller reaches its part through the slot it was given. The clips are sampled once
// per step and time, for every controller that plays them then.
class AnimationSystem : public FrameSystem {
public:
    explicit AnimationSystem(World&) {}
    FramePhase Phase() const override { return FramePhase::Animation; }
    void Step() override;

    // Adds a created controller, bound to its asset; returns its slot, which stays its own for its life.
    int Register(AnimationController& controller);
    // Binds the controller at `slot` to its asset anew: parameters at their defaults, layers in their
    // default states, the pose bound to the transforms below it as they are now.
    void Bind(int slot);

    // The parameters of the controller at `slot`, which has an asset. Valid for the current call only.
    AnimatorParameters Parameters(int slot);
    // The layers of the controller at `slot`, in order. Valid for the current call only.
    std::span<const AnimationLayerPlayback> Layers(int slot) const;
    // This step's samples.
    const ClipSampleCache& Samples() const { return _samples; }

    // Whether anything draws the world (the default). In a world that draws nothing (a headless run), a
    // controller whose pose nothing reads leaves its transforms unposed, as an engine leaves animators
    // off camera: its states, transitions and events run as ever. Its pose is read when it animates an
    // active flag, or when a component that does more than draw (OnlyDraws) lies on or below a transform
    // it animates; that is looked at again whenever the hierarchy below the controller changes. Set before
    // the first frame: poses skipped are not made up later.
    void SetPosesDrawn(bool drawn) { _posesDrawn = drawn; }

private:
    struct Range {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    // One controller: what it plays, and where its parts lie.
    struct Playing {
        Ref<AnimationController> controller;
        const AnimatorControllerAsset* asset = nullptr;  // kept alive by the controller
        int slot = -1;
        std::uint64_t parametersVersion = 0;
        Range parameters;
        Range layers;
        Range channels;
        Range rest;   // the channels' rest poses, as `channels`
        Range blend;  // channels per layer, layer after layer
        // Whether its pose is read, found when its object's subtree had the version `readSeenAt`.
        bool poseRead = true;
        bool readSeen = false;
        std::uint32_t readSeenAt = 0;
    };

    std::size_t IndexOf(int slot) const { return static_cast<std::size_t>(_indexOfSlot[slot]); }
    // One frame of `deltaTime` seconds of the controller at `index`: its layers advance, its pose is
    // written, and then the events that were passed are called on its object.
    void Update(std::size_t index, float deltaTime);
    void CallEvents(std::size_t index);
    // Whether the controller at `index` writes its pose this frame.
    bool Poses(std::size_t index);
    bool PoseRead(const Playing& playing) const;
    // Replaces the part of the controller at `index` in `pool` (its range `range`) by `items`, moving the
    // parts of the controllers after it.
    template <class T>
    void Replace(std::size_t index, Range Playing::*range, std::vector<T>& pool, std::vector<T>& items);
    // Drops the controllers that were destroyed, and their parts, keeping the order of the others.
    void DropDestroyed();

    std::vector<Playing> _playing;
    std::vector<AnimatorParameters::Value> _parameters;
    std::vector<AnimationLayerPlayback> _layers;
    std::vector<AnimationPose::Channel> _channels;
    std::vector<AnimatedValue> _rest;
    std::vector<AnimationLayerPlayback::Slot> _blend;
    std::vector<int> _indexOfSlot;  // an index in _playing, by slot; -1 for a free slot
    std::vector<int> _freeSlots;
    bool _sawDestroyed = false;
    bool _posesDrawn = true;

    // Work space of the frame, reused from frame to frame.
    ClipSampleCache _samples;
    std::vector<AnimatedValue> _framePose;
    std::vector<AnimationLayerPlayback::Slot> _scratch;
    std::vector<const AnimationClip::Event*> _events;
};

}  // namespace Platform
