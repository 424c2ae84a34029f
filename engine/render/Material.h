#pragma once
// The surface a mesh wears: a description asset ("materials/<Name>"). Lit surfaces shade their
// base colour (times the texture, when one is named) with the scene's lights; emission adds
// light of its own; unlit surfaces show their colour as it is; transparent ones blend after
// every opaque draw.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

struct Material {
    std::string name;
    Color color;
    std::string texture;  // PNG path relative to the content folder; empty for none
    Color emission{0, 0, 0, 0};
    float shininess = 16;  // specular exponent, 1..128
    bool unlit = false;
    bool transparent = false;

    static void Reflect(TypeBuilder<Material>& type);
};

}  // namespace engine
