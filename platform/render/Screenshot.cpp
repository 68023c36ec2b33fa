#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/log/Log.h"
#include "platform/window/GraphicsContext.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Platform {

bool Screenshot::Write(const std::string& path) {
    if (!GraphicsContext::Exists()) {
        Log::Error("Screenshot " + path + ": nothing is drawn without a window");
        return false;
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    int width = viewport[2], height = viewport[3];
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The framebuffer's first row is the bottom one; a PNG starts at the top.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Screenshot " + path + ": the file cannot be written");
        return false;
    }
    return true;
}

}  // namespace Platform
