/*
 * Builds a shader program in three steps, where a failure in any of them is logged and leaves the
 * program name at 0. The constructor compiles both stages, links them only when both succeeded,
 * and then gives up its own hold on the stages. The destructor frees the program only while the
 * context it was made in is still current.
 */
#include "platform/render/GlProgram.h"

#include <string>

#include "platform/log/Log.h"

namespace Platform {

namespace {

// Compiles one stage; 0 after logging the compiler's message.
GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error(std::string("Shader does not compile: ") + message);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment) {
        _program = glCreateProgram();
        glAttachShader(_program, vertex);
        glAttachShader(_program, fragment);
        glLinkProgram(_program);
        GLint ok = 0;
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char message[1024] = {};
            glGetProgramInfoLog(_program, sizeof message, nullptr, message);
            Log::Error(std::string("Shader program does not link: ") + message);
            glDeleteProgram(_program);
            _program = 0;
        }
    }
    // Deleting an attached shader only marks it, so a linked program keeps working; a stage that
    // failed is 0, which GL ignores.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (_lifetime.Deletable()) glDeleteProgram(_program);
}

}  // namespace Platform
