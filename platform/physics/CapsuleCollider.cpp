/*
 * Describes a capsule and keeps its axis within 0 to 2 by two routes: SetDirection refuses a bad
 * value, while OnCreate replaces one that Reflect let in from scene data.
 */
#include "platform/physics/CapsuleCollider.h"

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"

namespace Platform {
namespace {
bool IsAxis(int direction) { return direction >= 0 && direction <= 2; }

void ReportBadDirection(const SceneObject& object, int direction) {
    Log::Error(fmt::format("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; using 1", object.Name(), direction));
}
}  // namespace

void CapsuleCollider::SetDirection(int direction) {
    if (!IsAxis(direction)) return ReportBadDirection(Object(), direction);
    _direction = direction;
}

ColliderShape CapsuleCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Capsule, .radius = _radius, .height = _height, .axis = _direction};
}

void CapsuleCollider::Reflect(Fields& fields) {
    Collider::Reflect(fields);
    fields.Add("radius", _radius);
    fields.Add("height", _height);
    fields.Add("direction", _direction);
}

// Scene data writes the direction straight into the field; a bad one is reported once, here.
void CapsuleCollider::OnCreate() {
    // A loaded direction of 3, for example, is logged and becomes 1, the y axis.
    if (!IsAxis(_direction)) {
        ReportBadDirection(Object(), _direction);
        _direction = 1;
    }
    // Comes last because it adds the collider to the physics world, which can read Shape() during
    // that call.
    Collider::OnCreate();
}

}  // namespace Platform
