#pragma once
// The world canvases' widgets for one frame: one UI draw list whose positions are canvas units
// rather than window pixels, cut into panels, each a run of its commands that its canvas's
// model matrix places in the level. Clip rectangles are canvas units too: they leave out what
// lies wholly outside, but nothing is scissored, since a panel seen at an angle is no rectangle
// on screen.

#include <cstdint>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/UiDrawList.h"

namespace engine::render {

struct WorldUiPanel {
    Mat4 model;  // canvas units to world metres
    std::uint32_t firstCommand = 0, commandCount = 0;
};

struct WorldUiDrawList {
    UiDrawList list;
    std::vector<WorldUiPanel> panels;

    void Clear() {
        list.Clear();
        panels.clear();
    }
};

}  // namespace engine::render
