/*
 * Floods visibility from the zones holding the eye outward through open portals, keeping for each
 * zone one screen rectangle it is seen through. Compute links portals to zones, seeds the eye's
 * zones with the whole screen and has Spread widen the rest. Shows then tests boxes against the
 * stored rectangles with the stored matrix, so its answers belong to the view last given to
 * Compute. Shapes count as their bounding rectangles, which can show more than is truly visible.
 */
#include "engine/render/ZoneVisibility.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace engine::render {
namespace {

// Clip-space w below which a point counts as at or behind the eye.
constexpr float kEyePlane = 1e-3f;
// Boxes this close count as touching, metres.
constexpr float kTouch = 1e-3f;

bool Touches(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x + kTouch && b.min.x <= a.max.x + kTouch && a.min.y <= b.max.y + kTouch &&
           b.min.y <= a.max.y + kTouch && a.min.z <= b.max.z + kTouch && b.min.z <= a.max.z + kTouch;
}

bool Holds(const Bounds& box, Vec3 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
           p.z <= box.max.z;
}

std::array<Vec3, 8> CornersOf(const Bounds& b) {
    return {Vec3{b.min.x, b.min.y, b.min.z}, Vec3{b.max.x, b.min.y, b.min.z}, Vec3{b.min.x, b.max.y, b.min.z},
            Vec3{b.max.x, b.max.y, b.min.z}, Vec3{b.min.x, b.min.y, b.max.z}, Vec3{b.max.x, b.min.y, b.max.z},
            Vec3{b.min.x, b.max.y, b.max.z}, Vec3{b.max.x, b.max.y, b.max.z}};
}

}  // namespace

ScreenRect ScreenRect::Within(const ScreenRect& o) const {
    // Rectangles that do not meet come out inverted, which Empty reads as empty: x from -1 to 0
    // within x from 0.5 to 1 gives x0 = 0.5, x1 = 0.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ScreenRect ScreenRect::Joined(const ScreenRect& o) const {
    // An inverted rectangle left by Within still has coordinates, and they would stretch the
    // result if they entered the min and max below.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    // The result also takes in the gap between the two: doors at x -0.8..-0.6 and 0.6..0.8 join to
    // -0.8..0.8.
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void ZoneVisibility::Clear() {
    culls_ = false;
    zones_.clear();
    seen_.clear();
    joins_.clear();
}

// Where the points fall on the screen: nothing when all lie behind the eye, the whole screen
// when some do (the shape reaches round the eye), else the rectangle round them.
ScreenRect ZoneVisibility::OnScreen(std::span<const Vec3> points) const {
    constexpr float kFar = std::numeric_limits<float>::max();
    ScreenRect around{kFar, kFar, -kFar, -kFar};
    bool anyBehind = false, allBehind = true;
    for (Vec3 p : points) {
        const Vec4 clip = viewProjection_ * Vec4(p, 1);
        // Dividing by a w near zero or below would fling the point far out or mirror it across the
        // screen, so such points only set the flags.
        if (clip.w <= kEyePlane) {
            anyBehind = true;
            continue;
        }
        allBehind = false;
        const float x = clip.x / clip.w, y = clip.y / clip.w;
        around = {std::min(around.x0, x), std::min(around.y0, y), std::max(around.x1, x),
                  std::max(around.y1, y)};
    }
    if (allBehind) return {};
    if (anyBehind) return ScreenRect::Whole();
    return around.Within(ScreenRect::Whole());
}

void ZoneVisibility::Compute(std::span<const Bounds> zones, std::span<const PortalQuad> portals,
                             const Mat4& viewProjection, Vec3 eye) {
    viewProjection_ = viewProjection;
    zones_.assign(zones.begin(), zones.end());
    seen_.assign(zones_.size(), ScreenRect{});
    joins_.assign(portals.size(), {});
    for (std::size_t p = 0; p < portals.size(); ++p) {
        Vec3 centre = Vec3::Zero();
        for (Vec3 corner : portals[p].corners)
            centre += corner * 0.25f;
        for (std::size_t z = 0; z < zones_.size(); ++z) {
            // The nearest point of the box decides, not its centre: a portal centre 0.3 m outside
            // a wall gives 0.09 against 0.25 and joins, and a centre inside the box has distance
            // zero.
            const Vec3 nearest = Clamp(centre, zones_[z].min, zones_[z].max);
            if ((nearest - centre).LengthSquared() <= kPortalReach * kPortalReach) joins_[p].push_back(z);
        }
    }
    culls_ = false;
    for (std::size_t z = 0; z < zones_.size(); ++z) {
        if (!Holds(zones_[z], eye)) continue;
        // Zones may overlap, so each one that holds the eye starts with the whole screen.
        seen_[z] = ScreenRect::Whole();
        culls_ = true;
    }
    if (culls_) Spread(portals);
}

// Passes each reached zone's part of the screen on through its open portals, narrowed to what
// each portal covers, until no zone's part grows.
void ZoneVisibility::Spread(std::span<const PortalQuad> portals) {
    std::vector<ScreenRect> portalRects(portals.size());
    // A shut portal keeps its empty rectangle. The others are projected once here, since the loop
    // below may visit them many times.
    for (std::size_t p = 0; p < portals.size(); ++p)
        if (portals[p].open) portalRects[p] = OnScreen(portals[p].corners);
    std::deque<std::size_t> pending;
    for (std::size_t z = 0; z < zones_.size(); ++z)
        if (!seen_[z].Empty()) pending.push_back(z);
    // Parts only grow, so this ends; the cap guards against endless growth by rounding.
    std::size_t visitsLeft = zones_.size() * 16 + 16;
    while (!pending.empty() && visitsLeft-- > 0) {
        const std::size_t from = pending.front();
        pending.pop_front();
        for (std::size_t p = 0; p < portals.size(); ++p) {
            const auto& joined = joins_[p];
            if (!portals[p].open || std::find(joined.begin(), joined.end(), from) == joined.end()) continue;
            // Narrowing by what the zone itself is seen through makes a chain of doors shrink the
            // view: a door at x -0.5..0.5 followed by one at 0.2..0.9 passes on 0.2..0.5.
            const ScreenRect through = portalRects[p].Within(seen_[from]);
            if (through.Empty()) continue;
            for (std::size_t to : joined) {
                // A zone is queued again only when its part really grows, which is what stops two
                // zones joined by a portal from feeding each other forever.
                if (to == from || seen_[to].Covers(through)) continue;
                seen_[to] = seen_[to].Joined(through);
                pending.push_back(to);
            }
        }
    }
}

bool ZoneVisibility::Shows(const Bounds& worldBox) const {
    if (!culls_) return true;
    bool inAZone = false;
    bool placed = false;
    ScreenRect onScreen;
    for (std::size_t z = 0; z < zones_.size(); ++z) {
        if (!Touches(zones_[z], worldBox)) continue;
        inAZone = true;
        // An unreached zone still counts as containing the box, so a box lying only in such zones
        // ends up hidden rather than treated as out in the open.
        if (seen_[z].Empty()) continue;
        if (!placed) {
            // Projected at most once, and only after a reached zone is touched, so boxes in
            // unreached zones skip the eight corner transforms.
            onScreen = OnScreen(CornersOf(worldBox));
            placed = true;
        }
        if (onScreen.Overlaps(seen_[z])) return true;
    }
    return !inAZone;
}

}  // namespace engine::render
