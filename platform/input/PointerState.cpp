/*
 * Changes the held flag and its edge together, so a repeated press or release raises no second
 * edge.
 */
#include "platform/input/PointerState.h"

namespace Platform {

void PointerState::Press(glm::vec2 position) {
    _position = position;
    if (_held) return;
    _held = true;
    _wentDown = true;
}

void PointerState::Release(glm::vec2 position) {
    _position = position;
    if (!_held) return;
    _held = false;
    _wentUp = true;
}

}  // namespace Platform
