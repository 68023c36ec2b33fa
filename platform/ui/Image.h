#pragma once

#include "platform/ui/Graphic.h"

namespace Platform {

// A plain coloured rectangle, filled horizontally from the left by its fill amount (a bar).
// Fields: those of Graphic, "fillAmount" (0 to 1, default 1).
class Image : public Graphic {
public:
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Reflect(Fields& fields) override;
    // Clamps a fill amount read from data.
    void OnCreate() override;

private:
    float _fillAmount = 1;
};

}  // namespace Platform
