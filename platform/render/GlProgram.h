#pragma once

#include "platform/render/GlApi.h"
#include "platform/render/GlLifetime.h"

namespace Platform {

// A linked GLSL ES 3.00 program of the current context. A program that fails to build logs why once and
// stays invalid (drawing with it does nothing).
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GlLifetime _lifetime;
    GLuint _program = 0;
};

}  // namespace Platform
