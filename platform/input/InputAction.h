#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace Platform {

// One timed line of an input script: a tap at a screen point, at the centre of a gate (by scene order),
// or on a UI button (by object name), on a world frame.
struct InputAction {
    enum class Kind { Tap, TapGate, Press };
    Kind kind = Kind::Tap;
    std::uint64_t frame = 0;
    glm::vec2 point{0};  // Tap
    int gate = 0;        // TapGate
    std::string name;    // Press
    int line = 0;        // where it was written, for error lines
};

}  // namespace Platform
