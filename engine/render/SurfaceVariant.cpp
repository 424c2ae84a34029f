/*
 * Turns a material and the lamps reaching a draw into the shader variant it needs: LampsOf unpacks
 * lamp bits into index lists, VariantFor reduces them and the material to switches and counts, and
 * Key and Defines express those as a number and as shader text.
 */
#include "engine/render/SurfaceVariant.h"

#include <fmt/format.h>

namespace engine::render {

std::uint32_t SurfaceVariant::Key() const {
    // Points start at bit 3 and, at up to 8, stay clear of the spots at bit 8: textured, shadowed,
    // two points and one spot give 2 + 4 + 16 + 256 = 278.
    return std::uint32_t{unlit} | std::uint32_t{textured} << 1 | std::uint32_t{shadowed} << 2 |
           std::uint32_t{points} << 3 | std::uint32_t{spots} << 8;
}

std::string SurfaceVariant::Defines() const {
    return fmt::format(
        "#define UNLIT {}\n#define TEXTURED {}\n#define SHADOWED {}\n#define POINT_COUNT {}\n"
        "#define SPOT_COUNT {}\n",
        unlit ? 1 : 0, textured ? 1 : 0, shadowed ? 1 : 0, points, spots);
}

DrawLamps LampsOf(LampSet lamps, int shadowSpot) {
    DrawLamps out;
    for (int i = 0; i < SurfaceVariant::kMaxPoints; ++i)
        if (lamps.points & (1u << i)) out.points[out.pointCount++] = static_cast<std::uint8_t>(i);
    out.shadowed =
        shadowSpot >= 0 && shadowSpot < SurfaceVariant::kMaxSpots && (lamps.spots & (1u << shadowSpot));
    // The shadow caster takes slot 0 and the loop below skips it: spot bits 0, 1 and 3 with
    // shadowSpot 1 are listed as 1, 0, 3.
    if (out.shadowed) out.spots[out.spotCount++] = static_cast<std::uint8_t>(shadowSpot);
    for (int i = 0; i < SurfaceVariant::kMaxSpots; ++i)
        if ((lamps.spots & (1u << i)) && i != shadowSpot)
            out.spots[out.spotCount++] = static_cast<std::uint8_t>(i);
    return out;
}

SurfaceVariant VariantFor(const Material& material, const DrawLamps& lamps, bool lighting) {
    SurfaceVariant v;
    v.textured = !material.texture.empty();
    v.unlit = material.unlit || !lighting;
    if (v.unlit) return v;
    v.points = lamps.pointCount;
    v.spots = lamps.spotCount;
    v.shadowed = lamps.shadowed;
    return v;
}

}  // namespace engine::render
