/*
 * Requests that pass the frustum test are stored in arrival order, each beside a 64-bit key.
 * Sorting moves only the small key-and-index pairs, and equal neighbours then fold into batches
 * that point at a run of model matrices. Call Begin, then Add for each draw, then Finish once:
 * Finish appends, so a second call without Begin would add every instance again.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <glm/geometric.hpp>

namespace engine::render {
namespace {

// Opaque keys: pass (0), shader, material, mesh, sub-mesh. Transparent keys: pass (1), then
// the distance inverted so that the farthest sorts first.
constexpr std::uint64_t kTransparentBit = 1ull << 63;

std::uint64_t Field(std::uint32_t value, int bits, int shift) {
    // The mask stops a large value from spilling into the neighbouring field. Ids that agree in
    // their low bits may share a key, which affects order only, because Finish compares the full
    // ids.
    return (static_cast<std::uint64_t>(value) & ((1ull << bits) - 1)) << shift;
}

}  // namespace

void DrawList::Begin(const glm::mat4& viewProjection, glm::vec3 eye) {
    frustum_ = Frustum::FromViewProjection(viewProjection);
    eye_ = eye;
    requests_.clear();
    kept_.clear();
    batches_.clear();
    instances_.clear();
    stats_ = {};
}

std::uint64_t DrawList::SortKey(const DrawRequest& r, const Bounds& worldBox) const {
    if (r.transparent) {
        const float distance = glm::length(worldBox.Centre() - eye_);
        // Non-negative floats sort like their bit patterns, and inverting reverses that order: 1.0
        // gives 0xC07FFFFF and 2.0 gives 0xBFFFFFFF, so the farther draw comes first.
        const std::uint32_t far = ~std::bit_cast<std::uint32_t>(std::max(distance, 0.0f));
        return kTransparentBit | Field(far, 32, 24) | Field(r.material, 24, 0);
    }
    return Field(static_cast<std::uint32_t>(r.shader), 3, 60) | Field(r.material, 20, 40) |
           Field(r.mesh, 20, 20) | Field(r.subMesh, 20, 0);
}

void DrawList::Add(const DrawRequest& request) {
    ++stats_.submitted;
    const Bounds worldBox = TransformBounds(request.localBounds, request.model);
    if (!frustum_.Intersects(worldBox)) {
        ++stats_.culled;
        return;
    }
    // The index is taken before the push, so it names the slot this request is about to fill.
    kept_.push_back({SortKey(request, worldBox), static_cast<std::uint32_t>(requests_.size())});
    requests_.push_back(request);
}

void DrawList::Finish() {
    std::sort(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) { return a.key < b.key; });
    instances_.reserve(kept_.size());
    for (const Kept& k : kept_) {
        const DrawRequest& r = requests_[k.request];
        // Only the last batch may grow, which keeps each batch's instances contiguous and the
        // blend order intact: transparent draws A, B, A stay three batches. Keys can't decide
        // this, since a transparent key also holds the distance.
        const bool sameAsLast = !batches_.empty() && batches_.back().shader == r.shader &&
                                batches_.back().transparent == r.transparent &&
                                batches_.back().material == r.material && batches_.back().mesh == r.mesh &&
                                batches_.back().subMesh == r.subMesh;
        if (sameAsLast) {
            ++batches_.back().instanceCount;
        } else {
            batches_.push_back({r.shader, r.transparent, r.material, r.mesh, r.subMesh,
                                static_cast<std::uint32_t>(instances_.size()), 1});
        }
        instances_.push_back(r.model);
    }
    CountStateChanges();
}

void DrawList::CountStateChanges() {
    stats_.drawCalls = static_cast<int>(batches_.size());
    const DrawBatch* last = nullptr;
    for (const DrawBatch& b : batches_) {
        // The first batch counts as a change of all three, since nothing is bound before it.
        if (!last || last->shader != b.shader) ++stats_.shaderChanges;
        if (!last || last->material != b.material) ++stats_.materialChanges;
        if (!last || last->mesh != b.mesh) ++stats_.meshChanges;
        last = &b;
    }
}

}  // namespace engine::render
