/*
 * Holds the GLSL text of three vertex and fragment pairs: surfaces, shadow casters and UI. Within
 * a pair, the vertex outputs and fragment inputs must agree in name and type or linking fails.
 * Uniform names are looked up as strings by the C++ passes, and attribute locations must match the
 * vertex arrays, so renaming or renumbering here needs the same change there. The bodies have no
 * #version line, since ShaderHeader supplies it.
 */
#include "engine/render/gl/ShaderSources.h"

namespace engine::render::shaders {

// The mat4 attribute takes four locations, 3 to 6, one per column. Normals use the inverse
// transpose so they stay perpendicular under uneven scaling: stretching x by 2 halves a normal's
// x. Their length is left as it falls and the fragment shader normalises it. vShadow is passed on
// undivided, because the division by w has to happen per fragment.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv;
    vShadow = uShadowViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Light fades with the square of the remaining range: at distance 5 of range 10 it is 0.25, and at
// 10 it is 0. Lit treats points outside the shadow map as lit and averages four comparisons half a
// texel around the point, so two passing taps give 0.5. Only the spot numbered uShadowSpot is
// shadowed, so -1 shadows none. Highlight strength grows with shininess, from about 0.025 at 8 to
// 0.22 at 128. Fog also covers unlit surfaces, and density 0 leaves colours unchanged. Brightness
// and the 1/2.2 power come last, after all linear arithmetic.
const char* const kSurfaceFragment = R"(
const int kMaxPoints = 8;
const int kMaxSpots = 4;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
out vec4 fragColor;

uniform vec4 uColor;        // linear base colour and alpha
uniform vec3 uEmission;     // linear
uniform float uShininess;
uniform bool uUnlit;
uniform bool uTextured;
uniform sampler2D uTexture;  // sRGB texture: samples come out linear

uniform vec3 uEye;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec3 uPointPosition[kMaxPoints];
uniform vec3 uPointColor[kMaxPoints];
uniform float uPointRange[kMaxPoints];
uniform int uSpotCount;
uniform vec3 uSpotPosition[kMaxSpots];
uniform vec3 uSpotDirection[kMaxSpots];
uniform vec3 uSpotColor[kMaxSpots];
uniform float uSpotRange[kMaxSpots];
uniform vec2 uSpotCone[kMaxSpots];  // cosines: outer, inner
uniform int uShadowSpot;            // -1: no shadow map
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uBrightness;

float Falloff(float distance, float range) {
    float t = clamp(1.0 - distance / range, 0.0, 1.0);
    return t * t;
}

float Lit(vec3 shadow) {
    if (shadow.x <= 0.0 || shadow.x >= 1.0 || shadow.y <= 0.0 || shadow.y >= 1.0 || shadow.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = (vec2(float(i % 2), float(i / 2)) - 0.5) * texel;
        sum += texture(uShadowMap, vec3(shadow.xy + offset, shadow.z - 0.0015));
    }
    return sum * 0.25;
}

vec3 Shade(vec3 base, vec3 n, vec3 toEye, vec3 toLight, vec3 light) {
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 halfway = normalize(toLight + toEye);
    // Normalised Blinn-Phong with a dielectric's 4% reflectance: a tight highlight is bright,
    // a matte surface's broad one faint, so a flashlight does not wash a wall out white.
    float strength = 0.04 * (uShininess + 8.0) / 25.1327;
    float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), uShininess) * strength : 0.0;
    return light * (base * diffuse + vec3(specular));
}

void main() {
    vec4 base = uColor;
    if (uTextured) base *= texture(uTexture, vUv);
    vec3 color;
    if (uUnlit) {
        color = base.rgb + uEmission;
    } else {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uEye - vWorld);
        if (dot(n, toEye) < 0.0) n = -n;  // surfaces are seen from both sides
        color = uAmbient * base.rgb + uEmission;
        for (int i = 0; i < kMaxPoints; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPosition[i] - vWorld;
            float distance = length(d);
            color += Shade(base.rgb, n, toEye, d / max(distance, 1e-4), uPointColor[i]) * Falloff(distance, uPointRange[i]);
        }
        for (int i = 0; i < kMaxSpots; ++i) {
            if (i >= uSpotCount) break;
            vec3 d = uSpotPosition[i] - vWorld;
            float distance = length(d);
            vec3 toLight = d / max(distance, 1e-4);
            float cone = smoothstep(uSpotCone[i].x, uSpotCone[i].y, dot(-toLight, uSpotDirection[i]));
            float shadow = i == uShadowSpot ? Lit(vShadow.xyz / vShadow.w * 0.5 + 0.5) : 1.0;
            color += Shade(base.rgb, n, toEye, toLight, uSpotColor[i]) * Falloff(distance, uSpotRange[i]) * cone * shadow;
        }
    }
    float fog = exp(-uFogDensity * length(uEye - vWorld));
    color = mix(uFogColor, color, fog);
    fragColor = vec4(pow(max(color * uBrightness, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

// Here uViewProjection receives the light's matrix, not the camera's. It reads the same locations
// 0 and 3 as the surface shader, so casters are drawn from the same vertex arrays.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// The shadow framebuffer has no colour buffer, so this value goes nowhere; the depth written by
// the rasteriser is the result.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Vertices lie in the plane z = 0, so the matrix alone decides whether they land flat on the
// window or tilted in the level.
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

// Shapes without a picture sample a white texel, which leaves just the vertex colour. No gamma
// step is applied, unlike in the surface shader: UI colours and pictures are used as stored.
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
