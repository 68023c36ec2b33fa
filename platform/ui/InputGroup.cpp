#include "platform/ui/InputGroup.h"

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

void InputGroup::OnCreate() {
    World::Current().Service<UiSystem>().Register(*this);
}

// A group that never joined sits on an object that was never active, below which no input is taken anyway.
bool InputGroup::AllowsInput(const Component& component) {
    const UiSystem* ui = World::Current().FindService<UiSystem>();
    return !ui || ui->AllowsInput(component);
}

}  // namespace Platform
