#pragma once

#include <string>

namespace Platform {

// Saves what the current OpenGL context has drawn. Call it after the frame is drawn and before it is
// presented.
class Screenshot {
public:
    // Writes the framebuffer (the viewport of the last frame) as a PNG; false (with an error line naming the
    // file) when there is no context or the file cannot be written.
    static bool Write(const std::string& path);
};

}  // namespace Platform
