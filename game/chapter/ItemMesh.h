#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

// The model an advert pickup wears. Until the renderer brings its own mesh assets this names
// the model file and a display colour, which is all a headless run shows of it.
struct ItemMesh {
    std::string name;
    std::string file;  // model path relative to the content folder; empty for a placeholder
    engine::Color color;

    static void Reflect(engine::TypeBuilder<ItemMesh>& type);
};
