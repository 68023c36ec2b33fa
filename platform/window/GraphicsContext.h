#pragma once

#include <cstdint>

namespace Platform {

// Which OpenGL context is current, as the window reports it: a new number for every context made, 0 while
// there is none. Graphics resources remember the number they were made under and are freed only while it
// is still current (a closed window's context took its resources with it).
class GraphicsContext {
public:
    static std::uint64_t Current();
    static bool Exists() { return Current() != 0; }
    // Called by the window: a new context is current, or none is.
    static void Began();
    static void Ended();
};

}  // namespace Platform
