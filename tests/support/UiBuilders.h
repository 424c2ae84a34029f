#pragma once
// The one way the UI tests build a canvas and the rectangles on it.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace test_support {

// A root canvas drawn in `sortOrder`, with the rectangle that spans the screen.
inline engine::SceneObject& MakeCanvas(engine::World& world, const std::string& name, int sortOrder = 0) {
    engine::SceneObject& o = world.CreateObject(name);
    o.AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    o.AddComponent<engine::RectTransform>();
    return o;
}

// A rectangle with its bottom-left corner at `min` in its parent (canvas units).
inline engine::SceneObject& MakeRect(engine::World& world, const std::string& name,
                                     engine::SceneObject& parent, engine::Vec2 min, engine::Vec2 size) {
    engine::SceneObject& o = world.CreateObject(name, &parent);
    auto* rect = o.AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = min;
    rect->sizeDelta = size;
    return o;
}

}  // namespace test_support
