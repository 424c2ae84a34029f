#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace scenery {

// The surface a mesh wears: a description asset. Until the renderer brings real shaders this is
// a name and a colour, which is all a headless run shows of a lit lamp or a pressed switch.
struct Material {
    std::string name;
    engine::Color color;

    static void Reflect(engine::TypeBuilder<Material>& type);
};

}  // namespace scenery
