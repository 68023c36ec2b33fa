/*
 * Exposes a canvas's settings as fields and, on creation, registers it with the world's UiSystem.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

void Canvas::Reflect(Fields& fields) {
    fields.Add("sortOrder", _sortOrder);
    fields.Add("renderMode", _renderMode);
}

void Canvas::OnCreate() {
    // Added before registration, so the layout already exists by then.
    if (!Get<RectangleTransform>()) Object().Add<RectangleTransform>();
    World::Current().Service<UiSystem>().Register(*this);
}

}  // namespace Platform
