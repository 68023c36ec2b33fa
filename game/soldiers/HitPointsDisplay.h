#pragma once

// What shows a unit's hit points (its bar, which presentation draws): the unit's Health sets it up and
// tells it every change, and knows nothing else of it.
class HitPointsDisplay {
public:
    virtual ~HitPointsDisplay() = default;
    // The unit's full hit points.
    virtual void Setup(int hp) = 0;
    virtual void UpdateUI(int currentHP) = 0;
};
