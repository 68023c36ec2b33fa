/*
 * Redirects a frame into multisampled renderbuffers and copies the result to framebuffer 0. Begin
 * decides whether the target is used and rebuilds it if size or sample count changed; End follows
 * that decision through _active, so it belongs after Begin in the same frame. Release empties the
 * target before a rebuild, after a failed one and on destruction.
 */
#include "platform/render/MultisampleTarget.h"

#include <algorithm>

namespace Platform {

namespace {

// Resolving a multisampled target needs the screen's own colour format: with or without alpha.
GLenum ScreenColorFormat() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alphaBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
    return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

MultisampleTarget::~MultisampleTarget() {
    if (_lifetime.Deletable()) Release();
}

void MultisampleTarget::Release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    // Zeroed names make a repeated Release harmless and tell Begin to build again.
    _framebuffer = _color = _depth = 0;
}

void MultisampleTarget::Begin(glm::ivec2 size, int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // GL rejects more samples than its limit: 8 asked with a limit of 4 becomes 4.
    samples = std::min(samples, static_cast<int>(most));
    _active = samples >= 2 && size.x > 0 && size.y > 0;
    if (!_active) return;
    if (size != _size || samples != _samples || !_framebuffer) {
        Release();
        _size = size;
        _samples = samples;
        // Asked before the new framebuffer is bound, because the query binds framebuffer 0.
        GLenum colorFormat = ScreenColorFormat();
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, size.x, size.y);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // _size and _samples are already stored, so only the zeroed _framebuffer makes the
            // next Begin retry.
            Release();
            _active = false;
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void MultisampleTarget::End() {
    if (!_active) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The rectangles are equal because a multisample resolve cannot scale; depth is not copied.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Platform
