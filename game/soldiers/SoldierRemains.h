#pragma once

namespace Platform {
class Transform;
}

// A part of a death effect that keeps what the dying soldier looked like (a fallen body, which
// presentation shows): the effect's clone hands it the soldier before the soldier goes.
class SoldierRemains {
public:
    virtual ~SoldierRemains() = default;
    // Called before the soldier is destroyed (or in the frame it was).
    virtual void Take(const Platform::Transform& soldier) = 0;
};
