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

    // Whether the frame being stepped will be shown. A window that runs several fixed steps for one
    // presented frame shows only the last; the renderer skips drawing the others.
    static bool FrameShown();
    static void SetFrameShown(bool shown);
};

}  // namespace Platform
