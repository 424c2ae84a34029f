#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object's mesh with one material per sub-mesh (a primitive uses the first).
// Switches and lamps change their first material to show that they are on.
class MeshRenderer : public Component {
  public:
    std::vector<Asset<Material>> materials;
    bool castShadows = true;

    static void Reflect(TypeBuilder<MeshRenderer>& type);
};

}  // namespace engine
