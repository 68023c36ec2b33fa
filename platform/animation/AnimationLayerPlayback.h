#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatedValue.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/animation/AnimatorParameters.h"

namespace Platform {

// One layer of a playing controller: its current state, the transition it may be in, their times and
// the layer's last pose.
class AnimationLayerPlayback {
public:
    AnimationLayerPlayback(std::shared_ptr<const AnimatorControllerAsset> asset, int layer);

    // One frame of `deltaTime` seconds: takes at most one transition whose conditions hold (consuming its
    // triggers), advances the states and the transition, and appends the clip events that were passed.
    void Advance(float deltaTime, AnimatorParameters& parameters, std::vector<const AnimationClip::Event*>& events);
    // Blends this layer's pose over `pose` (the rest pose and the layers below), by the layer's weight.
    void Evaluate(std::vector<AnimatedValue>& pose);

    bool InTransition() const { return _next >= 0; }
    const std::string& CurrentStateName() const;
    const std::string& NextStateName() const;
    float CurrentNormalizedTime() const;

private:
    struct StatePlay {
        int state = -1;
        float time = 0;  // seconds of clip time since the state was entered
    };
    const AnimatorControllerAsset::Layer& Layer() const { return _asset->layers[_layer]; }
    const AnimatorControllerAsset::State& StateOf(int state) const { return Layer().states[state]; }
    // The first transition out of the current state (or of the destination, when interrupting) that may
    // be taken now, or nullptr.
    const AnimatorControllerAsset::Transition* FindTransition(const StatePlay& from, const AnimatorParameters& parameters) const;
    void Start(const AnimatorControllerAsset::Transition& transition);
    void Play(StatePlay& play, float deltaTime, const AnimatorParameters& parameters,
              std::vector<const AnimationClip::Event*>& events) const;
    float ClipLength(int state) const;
    // Samples a state's clip over `pose`, marking the channels it drives.
    void Sample(const StatePlay& play, std::vector<AnimatedValue>& pose, std::vector<bool>& driven) const;

    std::shared_ptr<const AnimatorControllerAsset> _asset;
    int _layer;
    StatePlay _current;
    StatePlay _nextPlay;
    int _next = -1;  // the destination state while in a transition
    const AnimatorControllerAsset::Transition* _transition = nullptr;
    float _elapsed = 0;
    bool _fromFrozen = false;  // blending from the pose an interrupted transition had reached
    std::vector<AnimatedValue> _frozen;
    std::vector<AnimatedValue> _lastPose;
    std::vector<bool> _driven;
};

}  // namespace Platform
