#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/core/Component.h"

namespace Platform {

class AnimationLayerPlayback;

// Plays a controller asset on its object: keeps the asset's parameters, runs each layer's states and
// transitions, poses the transforms below the object by the clips and calls the clips' events on the
// components of its object. The AnimationSystem updates it once per frame, in the Animation phase, on
// scaled time (or unscaled time with UpdateUnscaled), times Speed(). Every transform property that a
// clip of the asset animates belongs to the controller: where no state drives it, it is held at the pose
// it had when the controller started.
//
// Scene data: "controller" ({"asset": "animation/gate.json"}), "speed", "updateUnscaled".
// A parameter is addressed by its id, ParameterId(name); a call with an id the asset has no parameter of
// that kind for changes nothing and reports it once on the error log.
//
// What it plays (parameters, layers, pose) lives in the AnimationSystem, with every other controller's.
class AnimationController : public Component {
public:
    // The id of a parameter name: a stable hash, the same in every run. Compute it once and keep it.
    static int ParameterId(std::string_view name);

    const std::shared_ptr<const AnimatorControllerAsset>& Controller() const { return _controller; }
    // Starts over with another asset (or none): parameters at their defaults, layers in their default state.
    void SetController(std::shared_ptr<const AnimatorControllerAsset> controller);

    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    // Stays set until a transition that tests it is taken (which resets it) or ResetTrigger.
    void SetTrigger(int id);
    void ResetTrigger(int id);

    int LayerCount() const;
    // Whether the layer is blending from one state into the next. False for a layer that does not exist.
    bool IsInTransition(int layer) const;
    // The state the layer plays (the source while in a transition); empty for a layer that does not exist.
    const std::string& CurrentStateName(int layer) const;
    // The destination of the layer's transition; empty when it is not in one.
    const std::string& NextStateName(int layer) const;
    // Passes of the current state's clip played so far: 0.5 halfway through the first, 1.5 halfway
    // through the second (a state that does not loop keeps counting past 1).
    float CurrentStateNormalizedTime(int layer) const;

    // Multiplies the time that every state plays by (1 by default; 0 freezes the controller).
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Played on unscaled time: it keeps moving while the global time scale is 0.
    bool UpdateUnscaled() const { return _updateUnscaled; }
    void SetUpdateUnscaled(bool unscaled) { _updateUnscaled = unscaled; }

    // This frame's time for it, by which the AnimationSystem advances it: from the clock, scaled or
    // unscaled, times Speed().
    float FrameDelta() const;
    // Calls each event's operation on every component of its object that has one, in order. The
    // AnimationSystem calls it after the frame's pose is written, so a receiver sees the pose of the moment
    // it is called for.
    void CallEvents(const std::vector<const AnimationClip::Event*>& events);

    void Reflect(Fields& fields) override;
    void OnCreate() override;

private:
    // The index of the parameter with this id and type, or -1 after reporting the mismatch once.
    int Find(int id, AnimatorParameterType type) const;
    template <class T>
    void Set(int id, AnimatorParameterType type, T AnimatorParameters::Value::*field, T value);
    template <class T>
    T Get(int id, AnimatorParameterType type, T AnimatorParameters::Value::*field) const;
    void ReportMissing(int id, AnimatorParameterType type) const;
    // The layer's playback, or nullptr for a layer that does not exist.
    const AnimationLayerPlayback* Layer(int layer) const;

    std::shared_ptr<const AnimatorControllerAsset> _controller;
    float _speed = 1;
    bool _updateUnscaled = false;
    int _slot = -1;                      // in the AnimationSystem, once created
    mutable std::vector<int> _reported;  // ids already reported as missing
    // The index last found: most callers set the same parameter every frame.
    mutable int _lastIndex = -1;
};

}  // namespace Platform
