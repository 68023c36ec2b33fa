/*
 * Reads the drawn viewport back from OpenGL into memory and writes it out as a PNG. Write chains
 * the two steps; a capture made without a context stays empty, and Save turns that into an error
 * line and false.
 */
#include "platform/render/Screenshot.h"

#include "platform/log/Log.h"
#include "platform/render/GlApi.h"
#include "platform/window/GraphicsContext.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Platform {

Screenshot Screenshot::Capture() {
    Screenshot shot;
    if (!GraphicsContext::Exists()) return shot;
    GLint viewport[4] = {};
    // Yields x, y, width and height, so the read below covers the area last drawn to and not an
    // assumed window size.
    glGetIntegerv(GL_VIEWPORT, viewport);
    shot._width = viewport[2];
    shot._height = viewport[3];
    // Four bytes a pixel: 800 by 600 takes 1920000. Widening the first factor keeps the product
    // out of int arithmetic.
    shot._pixels.resize(std::size_t(shot._width) * shot._height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], shot._width, shot._height, GL_RGBA, GL_UNSIGNED_BYTE,
                 shot._pixels.data());
    return shot;
}

bool Screenshot::Write(const std::string& path) {
    return Capture().Save(path);
}

bool Screenshot::Save(const std::string& path) const {
    if (Empty()) {
        Log::Error("Screenshot " + path + ": nothing is drawn without a window");
        return false;
    }
    // The framebuffer's first row is the bottom one; a PNG starts at the top.
    stbi_flip_vertically_on_write(1);
    // The last argument is the length of a row in bytes, 3200 for a width of 800; the rows lie
    // without gaps.
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
        Log::Error("Screenshot " + path + ": the file cannot be written");
        return false;
    }
    return true;
}

}  // namespace Platform
