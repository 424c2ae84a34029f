#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A flat picture placed in the level rather than on a canvas, such as the hand symbol on a
// hand socket: a quad of `size` metres facing its object's forward axis, tinted by `color`.
class SpriteRenderer : public Component {
  public:
    Asset<Sprite> sprite;
    Vec2 size{1, 1};
    Color color;

    static void Reflect(TypeBuilder<SpriteRenderer>& type);
};

}  // namespace engine
