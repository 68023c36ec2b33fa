/*
 * Adds a fill amount to Graphic's fields and sends the value through one clamp, in the setter and
 * at creation.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace Platform {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Reflect(Fields& fields) {
    Graphic::Reflect(fields);
    fields.Add("fillAmount", _fillAmount);
}

void Image::OnCreate() {
    SetFillAmount(_fillAmount);
}

}  // namespace Platform
