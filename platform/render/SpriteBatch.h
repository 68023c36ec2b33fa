#pragma once

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/render/GlLifetime.h"
#include "platform/render/GlProgram.h"
#include "platform/ui/Rect.h"

namespace Platform {

// Textured, tinted quads (UI elements, glyphs, particles) collected in order and drawn in as few calls as
// the changes of texture and clip allow, alpha-blended.
class SpriteBatch {
public:
    struct Corner {
        glm::vec3 position;
        glm::vec2 uv;
    };

    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Starts a frame: the vertex storage is written from its start again (the previous frame has been
    // drawn by now, see Renderer).
    void BeginFrame() { _storageOffset = 0; }
    // How a pass meets what is drawn already: over it (the screen's canvases), blended in among the scene's
    // meshes and hidden behind them (particles, shadows, world canvases), or opaque behind all of it, only
    // where nothing is drawn yet (the sky: at the far plane, after the meshes, so that the pixels they
    // cover are not shaded twice).
    enum class Pass { Over, InScene, Behind };
    // Starts a pass with a projection.
    void Begin(const glm::mat4& projection, Pass pass);
    // A quad given counter-clockwise from its lower-left corner; texture 0 draws the plain colour.
    void Quad(GLuint texture, const std::array<Corner, 4>& corners, glm::vec4 color);
    // The same with a colour per corner, in the corners' order.
    void Quad(GLuint texture, const std::array<Corner, 4>& corners, const std::array<glm::vec4, 4>& colors);
    // Restricts what follows to a rectangle of framebuffer pixels (none: the whole screen).
    void SetClip(const std::optional<Rect>& clip);
    // Draws what is left; returns the pass's draw calls and quads.
    struct Counts {
        int drawCalls = 0;
        int quads = 0;
    };
    Counts End();

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    void Flush();
    // Copies the collected vertices into the kept storage and points the vertex array at them.
    void Upload();

    GlLifetime _lifetime;
    GlProgram _program;
    GLint _projection;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    // Vertex storage kept across flushes and frames: each flush of a frame writes after the previous one,
    // and storage is made anew only when a frame needs more (new storage per flush makes the driver take
    // fresh pages every time).
    std::size_t _storageCapacity = 0;
    std::size_t _storageOffset = 0;
    GLuint _white = 0;
    GLuint _texture = 0;
    std::optional<Rect> _clip;
    std::vector<Vertex> _vertices;
    Counts _counts;
};

}  // namespace Platform
