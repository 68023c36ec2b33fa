/*
 * Collects quads on the CPU and sends them to OpenGL in batches that share a texture and a clip. A
 * frame starts with BeginFrame, and a pass runs from Begin through SetClip and Quad to End. A
 * change of texture or clip, or a full batch, makes Flush draw what is waiting under the old state
 * before the new one is stored. Flush has Upload append the vertices to one buffer, whose write
 * offset runs on through the passes of a frame. End must close a pass before the next Begin, which
 * resets clip and texture without drawing.
 */
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace Platform {

namespace {

// The version directive has to be the first line of the source, hence no line break after the
// opening delimiter. The three locations are the ones enabled in the constructor and pointed in
// Upload.
const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 1.0);
}
)";

const char* FragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

// Quads per draw call at most: the indices are 16-bit.
constexpr int MaxQuads = 16384;

}  // namespace

// Needs a current context. The vertex array records the enabled attributes and the index buffer,
// so Flush has just to bind it.
SpriteBatch::SpriteBatch()
    : _program(VertexShader, FragmentShader), _projection(_program.Uniform("u_projection")) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    // The attributes are pointed at the vertices of each flush (Upload).
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    std::vector<std::uint16_t> indices;
    indices.reserve(MaxQuads * 6);
    for (int quad = 0; quad < MaxQuads; ++quad) {
        // Two triangles that share the diagonal from corner 0 to corner 2. Quad 1 gives 4, 5, 6,
        // 4, 6, 7. The pattern is the same for any batch, so it is uploaded once.
        for (int corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<std::uint16_t>(quad * 4 + corner));
    }
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(),
                 GL_STATIC_DRAW);
    // Unbound so that later index buffer bindings elsewhere do not replace the one recorded here.
    glBindVertexArray(0);

    // Multiplying by white leaves the vertex colour as it is, so plain quads go through the same
    // shader as textured ones.
    const std::uint8_t white[] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

SpriteBatch::~SpriteBatch() {
    if (!_lifetime.Deletable()) return;
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteTextures(1, &_white);
}

void SpriteBatch::Begin(const glm::mat4& projection, Pass pass) {
    _counts = {};
    _clip.reset();
    _texture = _white;
    if (!_program.Valid()) return;
    _program.Use();
    glUniformMatrix4fv(_projection, 1, GL_FALSE, glm::value_ptr(projection));
    if (pass == Pass::Behind) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that an opaque target stays opaque: 0.5 drawn over 1
        // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The quads are tested against depth in two of the passes but leave no depth behind, so they
    // do not hide one another.
    glDepthMask(GL_FALSE);
    if (pass == Pass::Over) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        // With GL_LESS a quad at the far plane would fail against a depth buffer cleared to 1, its
        // default.
        glDepthFunc(GL_LEQUAL);
    }
}

void SpriteBatch::Quad(GLuint texture, const std::array<Corner, 4>& corners, glm::vec4 color) {
    Quad(texture, corners, std::array<glm::vec4, 4>{color, color, color, color});
}

void SpriteBatch::Quad(GLuint texture, const std::array<Corner, 4>& corners,
                       const std::array<glm::vec4, 4>& colors) {
    if (texture == 0) texture = _white;
    // Flush draws with the stored texture, so it must run before the new one is stored. At 65536
    // vertices the index buffer is used up.
    if (texture != _texture || _vertices.size() >= MaxQuads * 4) Flush();
    _texture = texture;
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i].position, corners[i].uv, colors[i]});
    ++_counts.quads;
}

void SpriteBatch::SetClip(const std::optional<Rect>& clip) {
    if (clip == _clip) return;
    // The waiting quads were added under the old clip and must be drawn with it.
    Flush();
    _clip = clip;
}

SpriteBatch::Counts SpriteBatch::End() {
    // Comes first because it still needs the pass's state and adds to the counts returned below.
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    return _counts;
}

void SpriteBatch::Upload() {
    std::size_t bytes = _vertices.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Storage at least doubles when it runs out. With 144 bytes a quad, a first one makes 144
    // bytes; a second flushed on its own needs 288, so new storage of 288 is made and written from
    // 0; a third fits at offset 144. Draws already issued keep the old storage.
    if (_storageOffset + bytes > _storageCapacity) {
        _storageCapacity = std::max(_storageCapacity * 2, _storageOffset + bytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_storageCapacity), nullptr, GL_DYNAMIC_DRAW);
        _storageOffset = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(_storageOffset), static_cast<GLsizeiptr>(bytes),
                    _vertices.data());
    // With a buffer bound, the pointer argument is read as a byte offset into it. Starting at this
    // flush's vertices lets the indices begin at 0 again.
    auto at = [this](std::size_t member) { return reinterpret_cast<void*>(_storageOffset + member); };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, color)));
    _storageOffset += bytes;
}

void SpriteBatch::Flush() {
    if (_vertices.empty() || !_program.Valid()) {
        // Without a usable program the quads are dropped, or they would pile up from frame to
        // frame.
        _vertices.clear();
        return;
    }
    if (_clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(std::floor(_clip->x)), GLint(std::floor(_clip->y)), GLsizei(std::ceil(_clip->width)),
                  GLsizei(std::ceil(_clip->height)));
    } else {
        // An earlier clipped flush may have left the test on.
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(_vertexArray);
    Upload();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Six indices for four vertices: 8 waiting vertices draw 12 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    ++_counts.drawCalls;
    _vertices.clear();
}

}  // namespace Platform
