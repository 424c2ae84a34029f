#pragma once
// Which zones of a level a view reaches, and through how much of the screen: the zones the eye
// stands in see the whole screen; an open portal of a reached zone that shows on its part of
// the screen passes on the part of the screen it covers to the zones beyond it. A box is shown
// when it meets a reached zone on the part of the screen that zone is seen through, or when it
// lies in no zone at all (things out in the open are never hidden).

#include <array>
#include <span>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/MeshData.h"

namespace engine::render {

struct PortalQuad {
    std::array<Vec3, 4> corners;  // world space, in order round the opening
    bool open = true;
};

// A part of the screen in normalised device coordinates (-1..1 on both axes).
struct ScreenRect {
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;  // empty

    static ScreenRect Whole() { return {-1, -1, 1, 1}; }
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    ScreenRect Within(const ScreenRect& o) const;
    ScreenRect Joined(const ScreenRect& o) const;
    bool Overlaps(const ScreenRect& o) const { return !Within(o).Empty(); }
    bool Covers(const ScreenRect& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
};

class ZoneVisibility {
  public:
    // How near a portal's centre a zone's box must come to be joined by it, metres.
    static constexpr float kPortalReach = 0.5f;

    // No zones: everything framed is shown.
    void Clear();
    void Compute(std::span<const Bounds> zones, std::span<const PortalQuad> portals,
                 const Mat4& viewProjection, Vec3 eye);

    bool Shows(const Bounds& worldBox) const;
    // False when the view hides nothing: no zones, or an eye outside every zone.
    bool Culls() const { return culls_; }
    // The part of the screen the zone (by its index in Compute) is seen through; empty when
    // it is not reached.
    const ScreenRect& SeenThrough(std::size_t zone) const { return seen_[zone]; }

  private:
    ScreenRect OnScreen(std::span<const Vec3> points) const;
    void Spread(std::span<const PortalQuad> portals);

    bool culls_ = false;
    Mat4 viewProjection_;
    std::vector<Bounds> zones_;
    std::vector<ScreenRect> seen_;
    // Per portal, the zones it joins.
    std::vector<std::vector<std::size_t>> joins_;
};

}  // namespace engine::render
