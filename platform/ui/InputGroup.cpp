/*
 * Climbs from the component's own object to the root, stopping at the first group that is switched
 * off.
 */
#include "platform/ui/InputGroup.h"

namespace Platform {

bool InputGroup::AllowsInput(const Component& component) {
    for (Platform::Transform* node = &component.Transform(); node; node = node->Parent().Get()) {
        for (auto& group : node->Object().GetAll<InputGroup>()) {
            if (!group->Interactable()) return false;
        }
    }
    return true;
}

}  // namespace Platform
