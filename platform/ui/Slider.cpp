/*
 * Holds a value inside a range and keeps the fill image in step with it. Drags and range changes
 * both go through SetValue, which clamps, stores, redraws the fill and then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/InputGroup.h"
#include "platform/ui/RectangleTransform.h"

namespace Platform {

void Slider::SetValue(float value) {
    float clamped = Clamped(value);
    // Compared after clamping, so pushing further past an end raises no event.
    bool changed = clamped != _value;
    _value = clamped;
    ShowFill();
    // Raised last, so a listener that reads the slider finds the new value and fill.
    if (changed) OnValueChanged.Invoke(_value);
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    float span = _maxValue - _minValue;
    return span == 0 ? 0 : (_value - _minValue) / span;
}

bool Slider::TakesInput() const {
    return _interactable && Object().ActiveInHierarchy() && InputGroup::AllowsInput(*this);
}

void Slider::DragTo(glm::vec2 screenPoint) {
    auto rect = Get<RectangleTransform>();
    if (!rect || !TakesInput()) return;
    Rect area = rect->WorldRect();
    float fraction = area.width > 0 ? std::clamp((screenPoint.x - area.x) / area.width, 0.0f, 1.0f) : 0.0f;
    // A quarter of the way across a range of 10 to 20 gives 12.5.
    SetValue(_minValue + fraction * (_maxValue - _minValue));
}

void Slider::SetFillImage(Ref<Image> image) {
    _fillImage = std::move(image);
    ShowFill();
}

float Slider::Clamped(float value) const {
    // std::clamp needs its lower bound first, so the ends are sorted; a range given in reverse
    // still works.
    return std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
}

void Slider::ShowFill() const {
    if (_fillImage) _fillImage->SetFillAmount(NormalizedValue());
}

void Slider::Reflect(Fields& fields) {
    fields.Add("value", _value);
    fields.Add("minValue", _minValue);
    fields.Add("maxValue", _maxValue);
    fields.Add("interactable", _interactable);
    fields.Add("fillImage", _fillImage);
}

void Slider::OnCreate() {
    // A value read from data is brought into range without a change notification.
    _value = Clamped(_value);
    ShowFill();
}

}  // namespace Platform
