/*
 * Turns a view's draw requests into sorted, instanced batches. Begin sets the view and empties the
 * previous results, Add tests each request and stores the survivors with a 64-bit sort key, and
 * Finish sorts those keys and merges equal neighbours. The sort moves only small Kept records,
 * which point back into the requests by index. Batches and instances are filled by Finish, so they
 * stay empty until it runs, and it belongs once after each Begin.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine::render {
namespace {

// Opaque keys: pass (0), shader, culling, material, lamps, mesh, sub-mesh. Transparent keys:
// pass (1), then the distance inverted so that the farthest sorts first.
constexpr std::uint64_t kTransparentBit = 1ull << 63;
// LampSet holds one byte per kind, so a ninth lamp would have no bit; Begin drops the extras from
// the end of the list.
constexpr std::size_t kMaxLampsOfAKind = 8;

// A non-negative float's bits sort as the float does.
std::uint32_t OrderedBits(float nonNegative) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &nonNegative, sizeof bits);
    return bits;
}

// Bits of the value above the field's width are cut off, so a large id cannot spill into the
// neighbouring field.
std::uint64_t Field(std::uint32_t value, int bits, int shift) {
    return (static_cast<std::uint64_t>(value) & ((1ull << bits) - 1)) << shift;
}

bool Reaches(const LampReach& lamp, const Bounds& box) {
    // The gap runs from the lamp to the nearest point of the box and is zero when the lamp is
    // inside. With a range of 2, a gap of exactly 2 does not reach, since 4 < 4 is false.
    const Vec3 gap = Clamp(lamp.position, box.min, box.max) - lamp.position;
    return gap.LengthSquared() < lamp.range * lamp.range;
}

std::uint8_t LampBits(std::span<const LampReach> lamps, const Bounds& box) {
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < lamps.size(); ++i)
        if (Reaches(lamps[i], box)) bits |= static_cast<std::uint8_t>(1u << i);
    return bits;
}

// A mirroring pose turns a closed mesh's winding inside out; such draws keep both faces.
bool MirrorsWinding(const Mat4& model) {
    return model.Determinant3() < 0;
}

}  // namespace

void DrawList::Begin(const Mat4& viewProjection, Vec3 eye, std::span<const LampReach> points,
                     std::span<const LampReach> spots, const ZoneVisibility* zones) {
    frustum_ = Frustum::FromViewProjection(viewProjection);
    zones_ = zones;
    eye_ = eye;
    points_.assign(points.begin(), points.begin() + std::min(points.size(), kMaxLampsOfAKind));
    spots_.assign(spots.begin(), spots.begin() + std::min(spots.size(), kMaxLampsOfAKind));
    requests_.clear();
    kept_.clear();
    batches_.clear();
    instances_.clear();
    stats_ = {};
}

LampSet DrawList::LampsReaching(const Bounds& worldBox) const {
    return {LampBits(points_, worldBox), LampBits(spots_, worldBox)};
}

std::uint64_t DrawList::SortKey(const DrawRequest& r, const Kept& kept, const Bounds& worldBox) const {
    if (r.transparent) {
        const float distance = (worldBox.Centre() - eye_).Length();
        // Inverting the bits reverses the order: distance 2 (0x40000000) becomes 0xBFFFFFFF and
        // distance 1 (0x3F800000) becomes 0xC07FFFFF, so the farther draw sorts first.
        const std::uint32_t far = ~OrderedBits(std::max(distance, 0.0f));
        return kTransparentBit | Field(far, 32, 24) | Field(r.material, 24, 0);
    }
    const std::uint32_t lamps = kept.lamps.points | std::uint32_t{kept.lamps.spots} << 8;
    // The fields end at bit 62, leaving bit 63 clear, so opaque draws sort ahead of transparent
    // ones.
    return Field(static_cast<std::uint32_t>(r.shader), 2, 61) | Field(kept.cullBackFaces ? 1 : 0, 1, 60) |
           Field(r.material, 16, 44) | Field(lamps, 12, 32) | Field(r.mesh, 16, 16) | Field(r.subMesh, 16, 0);
}

void DrawList::Add(const DrawRequest& request) {
    ++stats_.submitted;
    const Bounds worldBox = TransformBounds(request.localBounds, request.model);
    if (!frustum_.Intersects(worldBox)) {
        ++stats_.culled;
        return;
    }
    if (zones_ && !zones_->Shows(worldBox)) {
        ++stats_.hidden;
        return;
    }
    // The key starts at 0 because SortKey reads the lamps and culling stored here. The index is
    // taken before the request is pushed, so it names that request.
    Kept kept{0, static_cast<std::uint32_t>(requests_.size()), LampsReaching(worldBox),
              request.closedMesh && !MirrorsWinding(request.model)};
    kept.key = SortKey(request, kept, worldBox);
    kept_.push_back(kept);
    requests_.push_back(request);
}

void DrawList::Finish() {
    zones_ = nullptr;
    std::sort(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) { return a.key < b.key; });
    instances_.reserve(kept_.size());
    for (const Kept& k : kept_) {
        const DrawRequest& r = requests_[k.request];
        const DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
        // Compares the full values, not the keys: ids that differ only in bits cut from the key
        // may sort together but must not share a batch.
        const bool sameAsLast = last && last->shader == r.shader && last->transparent == r.transparent &&
                                last->cullBackFaces == k.cullBackFaces && last->lamps == k.lamps &&
                                last->material == r.material && last->mesh == r.mesh &&
                                last->subMesh == r.subMesh;
        if (sameAsLast) {
            ++batches_.back().instanceCount;
        } else {
            // firstInstance is read before this draw's pose is appended, so it points at that
            // pose, and a batch's instances lie in one unbroken run.
            batches_.push_back({r.shader, r.transparent, k.cullBackFaces, k.lamps, r.material, r.mesh,
                                r.subMesh, static_cast<std::uint32_t>(instances_.size()), 1});
        }
        instances_.push_back(r.model);
    }
    CountStateChanges();
}

void DrawList::CountStateChanges() {
    stats_.drawCalls = static_cast<int>(batches_.size());
    const DrawBatch* last = nullptr;
    for (const DrawBatch& b : batches_) {
        // The first batch counts as a change of shader, material and mesh.
        if (!last || last->shader != b.shader) ++stats_.shaderChanges;
        if (!last || last->material != b.material) ++stats_.materialChanges;
        if (!last || last->mesh != b.mesh) ++stats_.meshChanges;
        last = &b;
    }
}

}  // namespace engine::render
