#pragma once
// Which graphic a finger touches. Graphics (Image, Label, StyledLabel) that catch the pointer,
// are active and enabled, have a RectTransform, and sit on an active, enabled canvas are hit
// when their rectangle holds the point. Of several, the one drawn last is on top: canvases
// with a higher sort order over lower ones (equal orders by hierarchy order), and within a
// canvas children over their parent and later siblings over earlier ones. World canvases (panels
// in the level) are never hit.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Graphic;
class World;

class UiRaycaster {
  public:
    // The world's top-most graphic under a point in pointer units, or nullptr.
    static Graphic* TopGraphicAt(const World& world, Vec2 pointer);
    // Every graphic of the world under the point, top-most first.
    static std::vector<Graphic*> GraphicsAt(const World& world, Vec2 pointer);
};

}  // namespace engine
