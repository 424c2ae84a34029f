#pragma once

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/chapter/ItemMesh.h"

namespace scenery {

// Which model its object shows; advert pickups swap it for the model of the item they offer.
class MeshFilter : public engine::Component {
  public:
    engine::Asset<ItemMesh> mesh;

    static void Reflect(engine::TypeBuilder<MeshFilter>& type);
};

}  // namespace scenery
