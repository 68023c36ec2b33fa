#pragma once

#include "platform/core/Component.h"

// A dead soldier's body, carried by its death effect: it leaves the effect (whose burst is over sooner)
// to lie where the soldier fell, facing the way it ran, and topples and sinks by its animation
// controller's "Death" clip, whose last event removes it. At most `_maxBodies` lie at once, so that a
// mass kill cannot flood the frame: beyond that a death shows its burst alone.
class FallenBody : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnCreate() override;

    // The end of the clip: the body leaves the scene.
    void Remove();

private:
    int _maxBodies = 12;
};
