/*
 * Reads go to the current world's PointerState and fall back to "up, at the origin" without one,
 * while each feed must first be admitted by InputLog before it changes that state.
 */
#include "platform/input/Pointer.h"

#include "platform/core/World.h"
#include "platform/input/InputLog.h"
#include "platform/input/PointerState.h"

namespace Platform {
namespace {
// Readers do not make the state: with nothing fed yet the pointer is up at the origin.
const PointerState* Current() {
    return World::HasCurrent() ? World::Current().FindService<PointerState>() : nullptr;
}
// Unlike Current(), this does not check HasCurrent(), so an admitted feed needs a current world.
PointerState& Fed() {
    return World::Current().Service<PointerState>();
}
}  // namespace

bool Pointer::WentDown() {
    return Current() && Current()->WentDown();
}
bool Pointer::WentUp() {
    return Current() && Current()->WentUp();
}
bool Pointer::IsHeld() {
    return Current() && Current()->IsHeld();
}
glm::vec2 Pointer::Position() {
    return Current() ? Current()->Position() : glm::vec2(0);
}

void Pointer::Press(glm::vec2 position) {
    // Admit() is asked first: a refused press neither looks up the state nor changes it.
    if (InputLog::Admit(InputEvent::At(InputEvent::Kind::Press, position))) Fed().Press(position);
}
void Pointer::Release(glm::vec2 position) {
    if (InputLog::Admit(InputEvent::At(InputEvent::Kind::Release, position))) Fed().Release(position);
}
void Pointer::MoveTo(glm::vec2 position) {
    if (InputLog::Admit(InputEvent::At(InputEvent::Kind::Move, position))) Fed().MoveTo(position);
}

}  // namespace Platform
