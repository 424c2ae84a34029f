#pragma once

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "game/interactables/CollectableObject.h"
#include "game/interactables/Material.h"
#include "game/interactables/MeshRenderer.h"

// A wall switch with its lamp. It stays in the level once touched; switch and lamp then wear
// their "on" materials.
class Switch : public CollectableObject {
  public:
    engine::Ref<scenery::MeshRenderer> switchMesh;
    engine::Ref<scenery::MeshRenderer> lightMesh;
    engine::Asset<scenery::Material> defaultMaterial;
    engine::Asset<scenery::Material> onSwitchMaterial;
    engine::Asset<scenery::Material> onLightMaterial;

    static void Reflect(engine::TypeBuilder<Switch>& type);

  protected:
    void OnCollected(bool isInit) override;

  private:
    static void ShowFirstMaterial(scenery::MeshRenderer& mesh,
                                  const engine::Asset<scenery::Material>& material);
};
