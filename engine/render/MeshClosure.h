#pragma once
// Whether a mesh's triangles close around a volume, wound the same way: then no back face can
// ever be seen from outside, and the renderer may cull them.

#include "engine/render/MeshData.h"

namespace engine::render {

// True when, with vertices at the same position taken as one, every edge is shared by exactly
// two triangles that run along it in opposite directions (triangles collapsed to a line do
// not count). Planes, open shells and meshes with a flipped triangle are not closed.
bool IsClosedSurface(const MeshData& mesh);

}  // namespace engine::render
