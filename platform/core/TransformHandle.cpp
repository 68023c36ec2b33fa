/*
 * Records a slot with its current generation, so later checks can detect reuse.
 */
#include "platform/core/TransformHandle.h"

#include "platform/core/Transform.h"

namespace Platform {

TransformHandle::TransformHandle(const Transform& transform)
    : _slot(transform.StoreSlot()), _generation(_slot.Generation()) {}

}  // namespace Platform
