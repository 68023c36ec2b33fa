#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"

namespace Platform {

class Image;

// A value between a minimum and a maximum, shown by the horizontal fill of an image (a progress bar) and,
// while it takes input, set by pressing and dragging across its rectangle.
// Fields: "value", "minValue" (default 0), "maxValue" (default 1), "interactable", "fillImage" (a ref to
// the Image whose fill amount shows the value; may be empty).
class Slider : public Component {
public:
    // Raised with the new value whenever the value changes.
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    // Clamped to the range; raises OnValueChanged when the value changes.
    void SetValue(float value);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Re-clamps the value into the new range.
    void SetRange(float minValue, float maxValue);
    // The value as a fraction of the range (0 for an empty range).
    float NormalizedValue() const;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, active, and below no InputGroup that is switched off.
    bool TakesInput() const;
    void SetFillImage(Ref<Image> image);

    // Driven by the UI system: sets the value from the point's x across the slider's rectangle.
    void DragTo(glm::vec2 screenPoint);

    void Reflect(Fields& fields) override;
    void OnCreate() override;

private:
    float Clamped(float value) const;
    void ShowFill() const;

    float _value = 0;
    float _minValue = 0;
    float _maxValue = 1;
    bool _interactable = true;
    Ref<Image> _fillImage;
};

}  // namespace Platform
