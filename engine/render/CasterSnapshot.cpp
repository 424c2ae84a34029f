/*
 * Remembers the view-projection, batch meshes and instance poses of one draw list, then compares a
 * later list against them exactly, with no tolerance.
 */
#include "engine/render/CasterSnapshot.h"

namespace engine::render {

std::vector<CasterSnapshot::Drawn> CasterSnapshot::DrawnOf(const DrawList& casters) {
    std::vector<Drawn> drawn;
    drawn.reserve(casters.Batches().size());
    // Shader, material and lamps are left out, so a change in those alone does not break the
    // match.
    for (const DrawBatch& b : casters.Batches())
        drawn.push_back({b.mesh, b.subMesh, b.instanceCount});
    return drawn;
}

bool CasterSnapshot::Matches(const Mat4& viewProjection, const DrawList& casters) const {
    return taken_ && viewProjection == viewProjection_ && casters.Instances() == instances_ &&
           DrawnOf(casters) == batches_;
}

void CasterSnapshot::Take(const Mat4& viewProjection, const DrawList& casters) {
    taken_ = true;
    viewProjection_ = viewProjection;
    instances_ = casters.Instances();
    batches_ = DrawnOf(casters);
}

}  // namespace engine::render
