/*
 * Adds the sphere's radius after the fields that the base collider reflects.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/data/Fields.h"

namespace Platform {

void SphereCollider::Reflect(Fields& fields) {
    Collider::Reflect(fields);
    fields.Add("radius", _shape.radius);
}

}  // namespace Platform
