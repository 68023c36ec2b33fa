/*
 * Exposes a graphic's settings as fields; the tint is not one.
 */
#include "platform/ui/Graphic.h"

namespace Platform {

void Graphic::Reflect(Fields& fields) {
    fields.Add("color", _color);
    fields.Add("raycastTarget", _raycastTarget);
}

}  // namespace Platform
