#pragma once
// A linked GL program built from one vertex and one fragment source. The sources are written
// once for GLSL ES 3.00; the header line is chosen for the context (ES 3.0 or desktop 3.3 core),
// so a phone's GLES 3, WebGL2 and a desktop run the same shader text.

#include "engine/render/gl/GlApi.h"

#include <string>
#include <string_view>

namespace engine::render {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // False with the compiler's log in `error`.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }
    // A uniform's location, -1 when the program has none of that name (or the compiler dropped
    // it). Looked up once, after Build, by the program's owner: never while drawing.
    GLint Location(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

// "#version 300 es" with default precisions on GLES, "#version 330 core" on desktop GL.
std::string ShaderHeader();

}  // namespace engine::render
