#pragma once
// A shape to draw: a description asset ("meshes/<Name>") naming either one of the engine's
// primitives or a glTF 2.0 file. Primitives fit the unit cube centred on the origin (Y up, a
// cone's apex up); a plane is 1x1 on XZ facing +Y; a capsule has radius 0.5 and is 2 tall.
// Objects size them with their transform.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

struct Mesh {
    std::string name;
    std::string primitive;  // "box", "plane", "cylinder", "sphere", "capsule", "cone", or empty
    std::string file;       // glTF path relative to the content folder (.gltf or .glb)
    Color color;            // a display colour for views that draw no model

    static void Reflect(TypeBuilder<Mesh>& type);
};

}  // namespace engine
