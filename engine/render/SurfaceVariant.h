#pragma once
// The features one surface program is compiled with. Each draw picks the variant its material
// and its lamps need, so a fragment runs only the work that can light it: no branch on a
// uniform that the GPU would run either way.

#include <array>
#include <cstdint>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine::render {

struct SurfaceVariant {
    static constexpr int kMaxPoints = 8;
    static constexpr int kMaxSpots = 4;

    bool unlit = false;
    bool textured = false;
    bool shadowed = false;  // the first spot lamp casts the flashlight's shadow
    std::uint8_t points = 0;
    std::uint8_t spots = 0;

    bool operator==(const SurfaceVariant&) const = default;
    // A small number that tells variants apart, for the program cache.
    std::uint32_t Key() const;
    // The "#define" lines the surface shaders are compiled with.
    std::string Defines() const;
};

// The view's lamps a draw is lit by, as indices into the view's point and spot lists, the
// shadow-casting spot first.
struct DrawLamps {
    std::array<std::uint8_t, SurfaceVariant::kMaxPoints> points{};
    std::array<std::uint8_t, SurfaceVariant::kMaxSpots> spots{};
    std::uint8_t pointCount = 0;
    std::uint8_t spotCount = 0;
    bool shadowed = false;
};
// `shadowSpot` is the view's shadow-casting spot, -1 for none.
DrawLamps LampsOf(LampSet lamps, int shadowSpot);

// What a draw of this material lit by these lamps is compiled with; `lighting` false draws
// every surface unlit (texture times colour), the cheapest frame there is.
SurfaceVariant VariantFor(const Material& material, const DrawLamps& lamps, bool lighting);

}  // namespace engine::render
