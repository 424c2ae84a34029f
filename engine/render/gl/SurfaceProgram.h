#pragma once
// One compiled surface variant and the locations of its uniforms, looked up once after linking.
// A uniform the variant does not use has location -1, which GL ignores on upload.

#include "engine/render/gl/GlApi.h"

#include <cstdint>
#include <string>

#include "engine/render/SurfaceVariant.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::render {

struct SurfaceUniforms {
    // Set once a frame.
    GLint viewProjection = -1, shadowViewProjection = -1, eye = -1, ambient = -1;
    GLint fogColor = -1, fogDensity = -1, brightness = -1;
    // Set per material.
    GLint color = -1, emission = -1, shininess = -1;
    // Set per lamp set: arrays, uploaded whole from their first element.
    GLint pointPlace = -1, pointColor = -1;
    GLint spotPlace = -1, spotDirection = -1, spotColor = -1, spotCone = -1;
};

class SurfaceProgram {
  public:
    static constexpr GLint kTextureUnit = 0;
    static constexpr GLint kShadowUnit = 1;

    // False with the compiler's log in `error`.
    bool Build(const SurfaceVariant& variant, std::string& error);
    void Use() const { program_.Use(); }
    const SurfaceUniforms& Uniforms() const { return uniforms_; }

    // The frame whose per-frame uniforms this program holds.
    std::uint64_t frame = 0;

  private:
    ShaderProgram program_;
    SurfaceUniforms uniforms_;
};

}  // namespace engine::render
