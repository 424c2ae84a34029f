#pragma once
// The engine's built-in shapes with normals and texture coordinates, one sub-mesh each. Box,
// sphere, cylinder and cone fit the unit cube centred on the origin (Y up, the cone's apex
// up); the plane is 1x1 on XZ facing +Y; the capsule has radius 0.5 and is 2 tall along Y.
// Triangles wind counter-clockwise seen from outside.

#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace engine::render {

// Empty for a name that is none of "box", "plane", "cylinder", "sphere", "capsule", "cone".
std::optional<MeshData> BuildPrimitive(std::string_view primitive);

}  // namespace engine::render
