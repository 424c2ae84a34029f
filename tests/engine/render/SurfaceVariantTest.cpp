// Which surface program a draw is compiled with and which of the view's lamps it is given.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SurfaceVariant.h"

namespace engine::render {
namespace {

std::vector<int> Points(const DrawLamps& lamps) {
    // The array has a fixed size and only its first pointCount entries are filled, so the rest
    // must not enter the comparison.
    return {lamps.points.begin(), lamps.points.begin() + lamps.pointCount};
}
std::vector<int> Spots(const DrawLamps& lamps) {
    return {lamps.spots.begin(), lamps.spots.begin() + lamps.spotCount};
}

TEST(SurfaceVariantTest, ADrawListsItsLampsInOrderWithTheShadowCastingSpotFirst) {
    struct Case {
        // One bit per lamp, the lowest for lamp 0: 0b10100101 stands for lamps 0, 2, 5 and 7.
        LampSet lamps;
        // The index of the view's shadow casting spot, or -1 for none. It counts only if its bit
        // is set in the draw's spots: with 0b1011, spot 3 moves to the front and gives 3, 0, 1,
        // while spot 2 changes nothing.
        int shadowSpot;
        std::vector<int> points, spots;
        bool shadowed;
    };
    const Case cases[] = {
        {{0b10100101, 0b0000}, -1, {0, 2, 5, 7}, {}, false},
        {{0, 0b1011}, -1, {}, {0, 1, 3}, false},
        {{0, 0b1011}, 3, {}, {3, 0, 1}, true},
        {{0, 0b1011}, 2, {}, {0, 1, 3}, false},  // the flashlight does not reach this draw
        {{0xff, 0b1111}, 1, {0, 1, 2, 3, 4, 5, 6, 7}, {1, 0, 2, 3}, true},
    };
    for (const Case& c : cases) {
        const DrawLamps lamps = LampsOf(c.lamps, c.shadowSpot);
        EXPECT_EQ(Points(lamps), c.points) << int{c.lamps.points} << " " << int{c.lamps.spots};
        EXPECT_EQ(Spots(lamps), c.spots) << int{c.lamps.points} << " " << int{c.lamps.spots};
        EXPECT_EQ(lamps.shadowed, c.shadowed) << int{c.lamps.points} << " " << int{c.lamps.spots};
    }
}

TEST(SurfaceVariantTest, UnlitSurfacesAndTheUnlitFrameCompileNoLamps) {
    // Three points and one spot that casts the shadow, so the lit case has to report 3, 1 and
    // shadowed, and any lamp left in the other two cases would show.
    const DrawLamps lamps = LampsOf({0b111, 0b1}, 0);
    Material lit;
    Material unlitTextured;
    unlitTextured.unlit = true;
    unlitTextured.texture = "textures/wall.png";
    // Turning lighting off gives a lit material the same variant as an unlit one without a
    // texture: no lamps and no shadow.
    const std::tuple<const char*, const Material*, bool, SurfaceVariant> cases[] = {
        {"lit", &lit, true, {false, false, true, 3, 1}},
        {"lit, lighting off", &lit, false, {true, false, false, 0, 0}},
        {"unlit, textured", &unlitTextured, true, {true, true, false, 0, 0}},
    };
    for (const auto& [name, material, lighting, expected] : cases) {
        const SurfaceVariant v = VariantFor(*material, lamps, lighting);
        EXPECT_EQ(v, expected) << name << ": " << v.Defines();
    }
}

TEST(SurfaceVariantTest, EveryFeatureSetHasItsOwnKey) {
    std::vector<std::uint32_t> keys;
    // The three low bits stand for the three switches, so 0 to 7 covers each combination. The lamp
    // counts run up to and including their maximum, since zero lamps is a variant too.
    for (int flags = 0; flags < 8; ++flags)
        for (std::uint8_t points = 0; points <= SurfaceVariant::kMaxPoints; ++points)
            for (std::uint8_t spots = 0; spots <= SurfaceVariant::kMaxSpots; ++spots)
                keys.push_back(
                    SurfaceVariant{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, points, spots}
                        .Key());
    // adjacent_find compares neighbours only, so equal keys must first be brought side by side.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

}  // namespace
}  // namespace engine::render
