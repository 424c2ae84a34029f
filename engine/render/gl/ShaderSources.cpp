/*
 * Holds the GLSL for three programs: shaded surfaces, depth alone, and the UI. Each vertex stage
 * places its vertices with a matrix uniform, and its fragment stage computes the colour. The
 * surface bodies are templates: their #if lines read macros that must be put in front of the text
 * before compiling, with the same values for both stages so that outputs and inputs match.
 * Uniforms are looked up by name from C++ and attributes are fixed by location, so renaming or
 * renumbering one here means changing the C++ side too.
 */
#include "engine/render/gl/ShaderSources.h"

namespace engine::render::shaders {

// Compiled once per feature set: the lines "#define UNLIT 0|1", "TEXTURED 0|1", "SHADOWED 0|1"
// (the first spot lamp casts the flashlight's shadow), "POINT_COUNT n" and "SPOT_COUNT n" come
// first, so each program holds only the work its draws need.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
// The depth pass computes the same positions; each pixel is then shaded once, by the nearest.
invariant gl_Position;
out vec3 vWorld;
#if !UNLIT
out vec3 vNormal;
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOWED
uniform mat4 uShadowViewProjection;
out vec4 vShadow;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#if !UNLIT
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
#endif
#if TEXTURED
    vUv = aUv;
#endif
#if SHADOWED
    vShadow = uShadowViewProjection * world;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vWorld;
#if !UNLIT
in vec3 vNormal;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;  // sRGB texture: samples come out linear
#endif
#if SHADOWED
in vec4 vShadow;
uniform highp sampler2DShadow uShadowMap;
#endif
out vec4 fragColor;

uniform vec4 uColor;     // linear base colour and alpha
uniform vec3 uEmission;  // linear
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uBrightness;

#if !UNLIT
uniform float uShininess;
uniform vec3 uAmbient;
#if POINT_COUNT > 0
uniform vec4 uPointPlace[POINT_COUNT];  // position, range
uniform vec3 uPointColor[POINT_COUNT];
#endif
#if SPOT_COUNT > 0
uniform vec4 uSpotPlace[SPOT_COUNT];  // position, range
uniform vec3 uSpotDirection[SPOT_COUNT];
uniform vec3 uSpotColor[SPOT_COUNT];
uniform vec2 uSpotCone[SPOT_COUNT];  // cosines: outer, inner
#endif

float Falloff(float distance, float range) {
    float t = clamp(1.0 - distance / range, 0.0, 1.0);
    return t * t;
}

#if SHADOWED
// One tap: the map's linear compare filters the four texels around it.
float Lit(vec3 shadow) {
    if (shadow.x <= 0.0 || shadow.x >= 1.0 || shadow.y <= 0.0 || shadow.y >= 1.0 || shadow.z >= 1.0) return 1.0;
    return texture(uShadowMap, vec3(shadow.xy, shadow.z - 0.0015));
}
#endif

vec3 Shade(vec3 base, vec3 n, vec3 toEye, vec3 toLight, vec3 light) {
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 halfway = normalize(toLight + toEye);
    // Normalised Blinn-Phong with a dielectric's 4% reflectance: a tight highlight is bright,
    // a matte surface's broad one faint, so a flashlight does not wash a wall out white.
    float strength = 0.04 * (uShininess + 8.0) / 25.1327;
    float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), uShininess) * strength : 0.0;
    return light * (base * diffuse + vec3(specular));
}
#endif

void main() {
    vec4 base = uColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
#if UNLIT
    vec3 color = base.rgb + uEmission;
#else
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;  // open surfaces are seen from both sides
    vec3 color = uAmbient * base.rgb + uEmission;
#if POINT_COUNT > 0
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 d = uPointPlace[i].xyz - vWorld;
        float distance = length(d);
        float reach = Falloff(distance, uPointPlace[i].w);
        if (reach > 0.0) color += Shade(base.rgb, n, toEye, d / max(distance, 1e-4), uPointColor[i]) * reach;
    }
#endif
#if SPOT_COUNT > 0
    for (int i = 0; i < SPOT_COUNT; ++i) {
        vec3 d = uSpotPlace[i].xyz - vWorld;
        float distance = length(d);
        vec3 toLight = d / max(distance, 1e-4);
        float cone = smoothstep(uSpotCone[i].x, uSpotCone[i].y, dot(-toLight, uSpotDirection[i]));
        float reach = Falloff(distance, uSpotPlace[i].w) * cone;
        if (reach > 0.0) {
#if SHADOWED
            if (i == 0) reach *= Lit(vShadow.xyz / vShadow.w * 0.5 + 0.5);
#endif
            color += Shade(base.rgb, n, toEye, toLight, uSpotColor[i]) * reach;
        }
    }
#endif
#endif
    float fog = exp(-uFogDensity * length(uEye - vWorld));
    color = mix(uFogColor, color, fog);
    fragColor = vec4(pow(max(color * uBrightness, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

// Keep this arithmetic the same as kSurfaceVertex's, in the same two steps. `invariant` guarantees
// equal results only for matching expressions, and without equal depths a surface could fail the
// test against its own depth. The camera or the light is chosen by what the caller puts in
// uViewProjection.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
invariant gl_Position;  // the same positions as the surface program's
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Depth is written by the fixed pipeline, so the colour has no meaning. With a colour buffer
// attached, the white would still land in it unless the caller masks colour writes.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Vertices lie in the plane z = 0 of their canvas; the matrix alone decides whether that plane is
// the window or a panel in the level.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
// Window pixels to clip space for the screen's canvases; canvas units through the canvas's
// place in the level and the camera for a world canvas.
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

// No gamma step here: the texel times the vertex colour goes out as it is. A plain white texel
// leaves just the vertex colour, so untextured shapes need no program of their own.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    fragColor = texture(uImage, vUv) * vColor;
}
)";

}  // namespace engine::render::shaders
