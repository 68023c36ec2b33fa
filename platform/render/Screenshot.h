#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// What the current OpenGL context has drawn. Capture after the frame is drawn and before it is presented.
class Screenshot {
public:
    // The framebuffer's pixels (the viewport of the last frame); empty without a context.
    static Screenshot Capture();
    // Capture().Save(path).
    static bool Write(const std::string& path);

    bool Empty() const { return _pixels.empty(); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Writes the pixels as a PNG; false, with an error line naming the file, when there are none or the
    // file cannot be written.
    bool Save(const std::string& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;  // RGBA, the bottom row first
};

}  // namespace Platform
