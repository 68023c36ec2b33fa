/*
 * Keeps the capsule's axis index within 0 to 2 on both ways in: SetDirection checks before it
 * stores, while reflected data lands in the field unchecked and is put right in OnCreate.
 */
#include "platform/physics/CapsuleCollider.h"

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"

namespace Platform {
namespace {
bool IsAxis(int direction) {
    return direction >= 0 && direction <= 2;
}

void ReportBadDirection(const SceneObject& object, int direction) {
    Log::Error(fmt::format("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; using 1", object.Name(),
                           direction));
}
}  // namespace

void CapsuleCollider::SetDirection(int direction) {
    if (!IsAxis(direction)) return ReportBadDirection(Object(), direction);
    _shape.axis = direction;
}

void CapsuleCollider::Reflect(Fields& fields) {
    Collider::Reflect(fields);
    fields.Add("radius", _shape.radius);
    fields.Add("height", _shape.height);
    fields.Add("direction", _shape.axis);
}

// Scene data writes the direction straight into the field; a bad one is reported once, here.
void CapsuleCollider::OnCreate() {
    if (!IsAxis(_shape.axis)) {
        ReportBadDirection(Object(), _shape.axis);
        _shape.axis = 1;
    }
    // Comes after the repair because joining the physics world can build the shape at once, and
    // MakeShape would clamp a direction of 5 to 2, not 1.
    Collider::OnCreate();
}

}  // namespace Platform
