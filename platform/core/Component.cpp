/*
 * Looks up type names in the registry and starts routines with only a weak reference to their
 * component.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentTypes.h"

namespace Platform {

const std::string& Component::TypeName() const {
    return ComponentTypes::NameOf(*this);
}

void Component::StartRoutine(Routine routine) {
    routine.Start(weak_from_this(), true);
}

}  // namespace Platform
