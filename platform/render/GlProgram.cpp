#include "platform/render/GlProgram.h"

#include <string>

#include "platform/log/Log.h"

namespace Platform {

namespace {

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Why a program did not link: the first stage that did not compile, or the linker's own message.
std::string Failure(GLuint program, GLuint vertex, GLuint fragment) {
    char message[1024] = {};
    for (GLuint shader : {vertex, fragment}) {
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok) continue;
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        return std::string("Shader does not compile: ") + message;
    }
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    return std::string("Shader program does not link: ") + message;
}

}  // namespace

// Only the link's status is asked for: in a browser each question waits for the GPU process to answer,
// and a program links only when its stages compiled. The stages are asked only to say why it failed.
GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error(Failure(_program, vertex, fragment));
        glDeleteProgram(_program);
        _program = 0;
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (_lifetime.Deletable()) glDeleteProgram(_program);
}

}  // namespace Platform
