#pragma once

#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/interactables/Material.h"

namespace scenery {

// Draws its object's mesh with one material per sub-mesh. Switches and lamps change their
// first material to show that they are on.
class MeshRenderer : public engine::Component {
  public:
    std::vector<engine::Asset<Material>> materials;

    static void Reflect(engine::TypeBuilder<MeshRenderer>& type);
};

}  // namespace scenery
