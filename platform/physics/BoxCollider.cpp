/*
 * Describes a box by its edge lengths alone; centre, trigger flag and physics world membership
 * stay with Collider.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/data/Fields.h"

namespace Platform {

ColliderShape BoxCollider::Shape() const { return {.kind = ColliderShape::Kind::Box, .size = _size}; }

void BoxCollider::Reflect(Fields& fields) {
    Collider::Reflect(fields);
    fields.Add("size", _size);
}

}  // namespace Platform
