#pragma once
// A picture that image widgets show: a description asset loaded by the asset database. The
// image file is optional; a sprite without one is a flat block of its colour, which is all a
// headless run or a placeholder needs.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

struct Sprite {
    std::string name;
    std::string file;  // image path relative to the content folder; empty for a flat colour
    Color color;
    Vec2 size;  // natural size in canvas units

    static void Reflect(TypeBuilder<Sprite>& type);
};

}  // namespace engine
