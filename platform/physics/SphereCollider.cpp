/*
 * Describes a sphere by its current radius, and reflects that radius after the base collider's own
 * fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/data/Fields.h"

namespace Platform {

ColliderShape SphereCollider::Shape() const { return {.kind = ColliderShape::Kind::Sphere, .radius = _radius}; }

void SphereCollider::Reflect(Fields& fields) {
    Collider::Reflect(fields);
    fields.Add("radius", _radius);
}

}  // namespace Platform
