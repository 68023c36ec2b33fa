/*
 * Maps scene-data names to the three concrete collider classes; Collider itself is abstract and
 * gets no entry. Scene data must spell these strings exactly.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/core/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace Platform {

void PhysicsModule::RegisterTypes() {
    ComponentTypes::Register<BoxCollider>("BoxCollider");
    ComponentTypes::Register<SphereCollider>("SphereCollider");
    ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace Platform
