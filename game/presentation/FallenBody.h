#pragma once

#include <memory>

#include "game/soldiers/SoldierRemains.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/core/Component.h"

// A dead soldier's body, carried by its death effect: it takes the soldier's own "Model" (so it looks
// exactly like the soldier that died), leaves the effect (whose burst is over sooner) to lie where the
// soldier fell, facing the way it ran, and topples and sinks by its `_controller`'s "Death" clip, whose
// last event removes it. At most `_maxBodies` lie at once, so that a mass kill cannot flood the frame:
// beyond that a death shows its burst alone and the model goes with the soldier.
//
// Scene data: "_maxBodies", "_controller" (played by the AnimationController beside it once the body
// holds a model, since the clips animate the model).
class FallenBody : public Platform::Component, public SoldierRemains {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnCreate() override;
    // A body that was handed no model has nothing to show.
    void OnStart() override;

    // Moves the "Model" child of the dying `soldier` under this body, keeping its world pose. Called
    // before the soldier is destroyed (or in the frame it was); does nothing for a body over the cap.
    void Take(const Platform::Transform& soldier) override;
    // The end of the clip: the body leaves the scene.
    void Remove();

private:
    int _maxBodies = 12;
    std::shared_ptr<const Platform::AnimatorControllerAsset> _controller;
};
