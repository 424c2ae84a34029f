#pragma once

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"

namespace scenery {

// A flat picture placed in the level rather than on a canvas, such as the hand symbol on a
// hand socket.
class SpriteRenderer : public engine::Component {
  public:
    engine::Asset<engine::Sprite> sprite;

    static void Reflect(engine::TypeBuilder<SpriteRenderer>& type);
};

}  // namespace scenery
