/*
 * Turns two shader bodies into a linked GL program. Build prefixes each body with the context's
 * header, compiles the vertex stage before the fragment stage, then links. The first step to fail
 * ends the build with its log in the caller's string. A GL context must be current throughout,
 * destruction included.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <vector>

namespace engine::render {
namespace {

GLuint Compile(GLenum kind, std::string_view body, std::string& error) {
    const std::string source = ShaderHeader() + std::string(body);
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One char beyond the reported length keeps the buffer non-empty and zero-terminated, even
        // when the driver reports a length of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string ShaderHeader() {
    // GLSL wants the version directive ahead of everything but comments and blanks, so callers'
    // defines belong in the body.
    if (IsDesktopGl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
           "sampler2DShadow;\n";
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view vertexSource, std::string_view fragmentSource,
                          std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log - 1, nullptr, log);
        error = std::string("link: ") + log;
        return false;
    }
    return true;
}

}  // namespace engine::render
