#include "engine/ui/Sprite.h"

namespace engine {

void Sprite::Reflect(TypeBuilder<Sprite>& type) {
    type.Field("name", &Sprite::name)
        .Field("file", &Sprite::file)
        .Field("color", &Sprite::color)
        .Field("size", &Sprite::size);
}

}  // namespace engine
