/*
 * Reads and writes a sprite's border as a four-number array and registers the sprite's fields for
 * reflection.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"

namespace engine {

void Codec<SpriteBorder>::Read(const Json& j, SpriteBorder& out, ReadContext& context) {
    if (!j.is_array() || j.size() != 4) codec_detail::WrongType(j, "four numbers [left, bottom, right, top]");
    float values[4];
    for (int i = 0; i < 4; ++i) {
        Codec<float>::Read(j[i], values[i], context);
        // Written as a negated comparison so that NaN is refused as well as negative numbers.
        if (!(values[i] >= 0))
            throw FieldError("border " + codec_detail::Describe(j) + " has a negative edge");
    }
    // Assigned only after all four edges pass, so a negative edge leaves the caller's border
    // unchanged. Write must keep this same order.
    out = {values[0], values[1], values[2], values[3]};
}

void Codec<SpriteBorder>::Write(const SpriteBorder& b, Json& out, WriteContext&) {
    out = Json::array({b.left, b.bottom, b.right, b.top});
}

void Sprite::Reflect(TypeBuilder<Sprite>& type) {
    type.Field("name", &Sprite::name)
        .Field("texture", &Sprite::texture)
        .Field("color", &Sprite::color)
        .Field("size", &Sprite::size)
        .Field("border", &Sprite::border);
}

}  // namespace engine
