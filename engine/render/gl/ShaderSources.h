#pragma once
// The GLSL ES 3.00 bodies of the renderer's programs (the version line is added per context).

namespace engine::render::shaders {

// Lit and unlit surfaces: instanced model matrices at attributes 3..6; the feature set's
// defines go first (see SurfaceVariant).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, for the flashlight's shadow map and the view's depth pass.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// Window-pixel triangles of the UI.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::render::shaders
