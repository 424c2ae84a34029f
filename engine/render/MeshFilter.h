#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/Mesh.h"

namespace engine {

// Which mesh its object shows; advert pickups swap it for the model of the item they offer.
class MeshFilter : public Component {
  public:
    Asset<Mesh> mesh;

    static void Reflect(TypeBuilder<MeshFilter>& type);
};

}  // namespace engine
