/*
 * Generates the built-in shapes from a few parts: flat faces, discs, sides of revolution and
 * sphere bands, all appended to one Builder that Finish turns into a MeshData. Triangles wind
 * counter-clockwise seen from outside. The round parts place their points through the same Around
 * and kSegments, so where two parts meet their rims coincide, which the closure test relies on to
 * find a solid closed.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <numbers>

namespace engine::render {
namespace {

// One step is 360 / 24 = 15 degrees, the same as a sphere's 180 / 12 from ring to ring.
constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 12;     // pole to pole on a sphere

// Vertex returns the index that Triangle and Quad expect. Nothing is merged: parts that meet keep
// their own vertices, so each can have its own normal and texture coordinates.
class Builder {
  public:
    std::uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
        data_.positions.push_back(position);
        data_.normals.push_back(normal);
        data_.uvs.push_back(uv);
        return static_cast<std::uint32_t>(data_.positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }
    // Corners go round the outline in order and the split runs from a to c: 0, 1, 2, 3 gives
    // triangles 0 1 2 and 0 2 3.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so a Builder makes one mesh. All the parts end up in a single sub-mesh
    // and so share one material.
    MeshData Finish() {
        data_.subMeshes = {SubMesh{0, static_cast<std::uint32_t>(data_.indices.size())}};
        return std::move(data_);
    }

  private:
    MeshData data_;
};

// A flat square face: `normal` out, `u` and `v` spanning it, each half a unit long.
void Face(Builder& b, Vec3 centre, Vec3 normal, Vec3 u, Vec3 v) {
    // The corners run counter-clockwise seen from the side that u x v points to, so u x v must
    // point along `normal`, or the face is wound inside out.
    const auto p0 = b.Vertex(centre - u - v, normal, {0, 1});
    const auto p1 = b.Vertex(centre + u - v, normal, {1, 1});
    const auto p2 = b.Vertex(centre + u + v, normal, {1, 0});
    const auto p3 = b.Vertex(centre - u + v, normal, {0, 0});
    b.Quad(p0, p1, p2, p3);
}

MeshData Box() {
    Builder b;
    const Vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    // For this face -z x y gives +x; swapping the two would turn it inwards.
    Face(b, x, {1, 0, 0}, -z, y);
    Face(b, -x, {-1, 0, 0}, z, y);
    Face(b, y, {0, 1, 0}, x, -z);
    Face(b, -y, {0, -1, 0}, x, z);
    Face(b, z, {0, 0, 1}, x, y);
    Face(b, -z, {0, 0, -1}, -x, y);
    return b.Finish();
}

MeshData Plane() {
    Builder b;
    Face(b, {0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
    return b.Finish();
}

// Angle 0 is +X and a quarter turn is -Z, which is counter-clockwise seen from above. The winding
// in Disc, Side and SphereBand depends on this direction.
Vec3 Around(float angle) {
    return {std::cos(angle), 0, -std::sin(angle)};
}

// A cap at height y facing up or down, radius r.
void Disc(Builder& b, float y, float r, bool up) {
    const Vec3 normal{0, up ? 1.0f : -1.0f, 0};
    const auto centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::uint32_t first = 0;
    // The rim has kSegments + 1 points, the last on top of the first, so that a + 1 below needs no
    // wrapping round.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        const Vec3 d = Around(a);
        const auto v = b.Vertex(Vec3{0, y, 0} + d * r, normal, {0.5f + d.x * 0.5f, 0.5f - d.z * 0.5f});
        if (i == 0) first = v;
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto a = first + static_cast<std::uint32_t>(i);
        if (up) {
            b.Triangle(centre, a, a + 1);
        } else {
            // Seen from below the rim runs clockwise, so the order is swapped to keep the face
            // outward.
            b.Triangle(centre, a + 1, a);
        }
    }
}

// The side of a solid of revolution from (radius r0 at y0) to (r1 at y1).
void Side(Builder& b, float y0, float r0, float y1, float r1) {
    // The profile's direction (r1 - r0, y1 - y0) turned by a right angle. For the cone it is (1,
    // 0.5), about (0.894, 0.447) at unit length: outward and slightly up. The two ends must
    // differ, or the length is zero.
    const Vec2 rise{y1 - y0, r0 - r1};
    const Vec2 slope = rise * (1.0f / rise.Length());  // outward (radial, up)
    std::uint32_t first = 0;
    // The seam's column is stored twice, with u = 0 and u = 1, so the texture does not run
    // backwards across the last segment.
    for (int i = 0; i <= kSegments; ++i) {
        const float t = static_cast<float>(i) / kSegments;
        const Vec3 d = Around(2 * std::numbers::pi_v<float> * t);
        const Vec3 normal = (d * slope.x + Vec3{0, slope.y, 0}).Normalized();
        const auto bottom = b.Vertex(d * r0 + Vec3{0, y0, 0}, normal, {t, 1});
        b.Vertex(d * r1 + Vec3{0, y1, 0}, normal, {t, 0});
        if (i == 0) first = bottom;
    }
    for (int i = 0; i < kSegments; ++i) {
        // Each column adds a bottom and then a top vertex, so column i starts at first + 2 * i.
        // With r1 = 0 the tops share one place, and one triangle of each quad collapses to a line.
        const auto a = first + static_cast<std::uint32_t>(2 * i);
        b.Quad(a, a + 2, a + 3, a + 1);
    }
}

// A band of a sphere of radius r about `centreY`, from latitude lat0 to lat1 (radians, -pi/2
// at the bottom), with `rings` rows; v runs from v0 to v1.
void SphereBand(Builder& b, float r, float centreY, float lat0, float lat1, int rings, float v0, float v1) {
    std::uint32_t first = 0;
    for (int ring = 0; ring <= rings; ++ring) {
        const float t = static_cast<float>(ring) / static_cast<float>(rings);
        const float lat = lat0 + (lat1 - lat0) * t;
        for (int i = 0; i <= kSegments; ++i) {
            const float s = static_cast<float>(i) / kSegments;
            const Vec3 normal =
                Around(2 * std::numbers::pi_v<float> * s) * std::cos(lat) + Vec3{0, std::sin(lat), 0};
            const auto v = b.Vertex(normal * r + Vec3{0, centreY, 0}, normal, {s, v0 + (v1 - v0) * t});
            if (ring == 0 && i == 0) first = v;
        }
    }
    // A row holds 25 vertices, the seam's included, so ring 1, segment 2 starts at first + 27.
    // Rows must climb from lat0 to lat1 for the quads to face outward.
    const auto row = static_cast<std::uint32_t>(kSegments + 1);
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < kSegments; ++i) {
            const auto a = first + static_cast<std::uint32_t>(ring) * row + static_cast<std::uint32_t>(i);
            b.Quad(a, a + 1, a + 1 + row, a + row);
        }
    }
}

MeshData Cylinder() {
    Builder b;
    Side(b, -0.5f, 0.5f, 0.5f, 0.5f);
    Disc(b, 0.5f, 0.5f, true);
    Disc(b, -0.5f, 0.5f, false);
    return b.Finish();
}

MeshData Cone() {
    Builder b;
    Side(b, -0.5f, 0.5f, 0.5f, 0.0f);
    Disc(b, -0.5f, 0.5f, false);
    return b.Finish();
}

MeshData Sphere() {
    Builder b;
    const float half = std::numbers::pi_v<float> / 2;
    SphereBand(b, 0.5f, 0, -half, half, kRings, 1, 0);
    return b.Finish();
}

MeshData Capsule() {
    Builder b;
    const float half = std::numbers::pi_v<float> / 2;
    // Each half takes 6 rows and ends at its equator, where the radius of 0.5 matches the side's
    // rim at y = -0.5 or 0.5. The whole reaches from y = -1 to 1.
    SphereBand(b, 0.5f, -0.5f, -half, 0, kRings / 2, 1, 0.75f);
    Side(b, -0.5f, 0.5f, 0.5f, 0.5f);
    SphereBand(b, 0.5f, 0.5f, 0, half, kRings / 2, 0.25f, 0);
    return b.Finish();
}

}  // namespace

Bounds MeshData::ComputeBounds() const {
    if (positions.empty()) return {};
    // Starts from a real point, not the origin, so the box of a mesh lying away from the origin is
    // not stretched to include it.
    Bounds bounds{positions.front(), positions.front()};
    for (const Vec3& p : positions) {
        bounds.min = Min(bounds.min, p);
        bounds.max = Max(bounds.max, p);
    }
    return bounds;
}

std::optional<MeshData> BuildPrimitive(std::string_view primitive) {
    if (primitive == "box") return Box();
    if (primitive == "plane") return Plane();
    if (primitive == "cylinder") return Cylinder();
    if (primitive == "sphere") return Sphere();
    if (primitive == "capsule") return Capsule();
    if (primitive == "cone") return Cone();
    return std::nullopt;
}

}  // namespace engine::render
