/*
 * Compiles one surface variant and gathers the locations of its uniforms. Build must succeed
 * before the program is used; after that the renderer uploads through the stored locations without
 * looking up names.
 */
#include "engine/render/gl/SurfaceProgram.h"

#include "engine/render/gl/ShaderSources.h"

namespace engine::render {

bool SurfaceProgram::Build(const SurfaceVariant& variant, std::string& error) {
    // Both stages get the same defines, since a varying read by the fragment stage but not written
    // by the vertex stage fails the link.
    const std::string defines = variant.Defines();
    if (!program_.Build(defines + shaders::kSurfaceVertex, defines + shaders::kSurfaceFragment, error))
        return false;
    SurfaceUniforms& u = uniforms_;
    u.viewProjection = program_.Location("uViewProjection");
    u.shadowViewProjection = program_.Location("uShadowViewProjection");
    u.eye = program_.Location("uEye");
    u.ambient = program_.Location("uAmbient");
    u.fogColor = program_.Location("uFogColor");
    u.fogDensity = program_.Location("uFogDensity");
    u.brightness = program_.Location("uBrightness");
    u.color = program_.Location("uColor");
    u.emission = program_.Location("uEmission");
    u.shininess = program_.Location("uShininess");
    u.pointPlace = program_.Location("uPointPlace");
    u.pointColor = program_.Location("uPointColor");
    u.spotPlace = program_.Location("uSpotPlace");
    u.spotDirection = program_.Location("uSpotDirection");
    u.spotColor = program_.Location("uSpotColor");
    u.spotCone = program_.Location("uSpotCone");
    // Samplers never change unit.
    program_.Use();
    // glUniform1i writes to the program in use, hence Use just before. It stays in use after
    // Build, so a caller that had another one bound must bind that again.
    glUniform1i(program_.Location("uTexture"), kTextureUnit);
    glUniform1i(program_.Location("uShadowMap"), kShadowUnit);
    return true;
}

}  // namespace engine::render
