#pragma once
// Makes the drawing data (materials, meshes, mesh and sprite renderers, lights, cameras) known
// to scene files and description assets.

namespace engine {

void RegisterRenderTypes();

}  // namespace engine
