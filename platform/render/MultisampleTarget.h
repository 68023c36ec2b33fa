#pragma once

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/GlLifetime.h"

namespace Platform {

// An offscreen multisampled colour and depth target the frame is drawn into, resolved into the screen's
// framebuffer at the end: anti-aliased edges on a context made without multisampling. Remade when the
// screen's size or the sample count changes; with fewer than two samples it stands aside and the frame
// is drawn straight to the screen.
class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds the target for drawing (or the screen, for `samples` below 2).
    void Begin(glm::ivec2 size, int samples);
    // Resolves what was drawn into the screen's framebuffer and binds the screen again.
    void End();

private:
    void Release();

    GlLifetime _lifetime;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    glm::ivec2 _size{0};
    int _samples = 0;
    bool _active = false;
};

}  // namespace Platform
