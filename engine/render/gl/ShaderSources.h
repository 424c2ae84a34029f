#pragma once
// The GLSL ES 3.00 bodies of the renderer's programs (the version line is added per context).

namespace engine::render::shaders {

// Lit and unlit surfaces: instanced model matrices at attributes 3..6.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, for the flashlight's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Window-pixel triangles of the UI.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::render::shaders
