/*
 * Adds the box's edge lengths to the fields that Collider reflects.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/data/Fields.h"

namespace Platform {

void BoxCollider::Reflect(Fields& fields) {
    Collider::Reflect(fields);
    fields.Add("size", _shape.size);
}

}  // namespace Platform
