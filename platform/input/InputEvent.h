#pragma once

#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "platform/input/ScreenRect.h"

namespace Platform {

// One input as it reached the game: a press, release or move of the pointer at a screen point, the
// screen's new size or safe area, or a named operation that a player's tool ran in place of a tap.
struct InputEvent {
    enum class Kind { Press, Release, Move, Size, SafeArea, Operation };
    Kind kind = Kind::Press;
    glm::vec2 point{0};  // Press, Release, Move; Size: the size
    ScreenRect area;     // SafeArea
    std::string name;    // Operation

    // A pointer input, or the screen's size, at `point`.
    static InputEvent At(Kind kind, glm::vec2 point) {
        InputEvent event;
        event.kind = kind;
        event.point = point;
        return event;
    }
    static InputEvent SafeAreaOf(ScreenRect area) {
        InputEvent event;
        event.kind = Kind::SafeArea;
        event.area = area;
        return event;
    }
    static InputEvent Named(std::string operation) {
        InputEvent event;
        event.kind = Kind::Operation;
        event.name = std::move(operation);
        return event;
    }

    bool operator==(const InputEvent&) const = default;
};

}  // namespace Platform
