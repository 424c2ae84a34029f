#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/interactables/CollectableObject.h"

// A wall switch with its lamp. It stays in the level once touched; switch and lamp then wear
// their "on" materials.
class Switch : public CollectableObject {
  public:
    engine::Ref<engine::MeshRenderer> switchMesh;
    engine::Ref<engine::MeshRenderer> lightMesh;
    engine::Asset<engine::Material> defaultMaterial;
    engine::Asset<engine::Material> onSwitchMaterial;
    engine::Asset<engine::Material> onLightMaterial;

    static void Reflect(engine::TypeBuilder<Switch>& type);

  protected:
    void OnCollected(bool isInit) override;

  private:
    static void ShowFirstMaterial(engine::MeshRenderer& mesh,
                                  const engine::Asset<engine::Material>& material);
};
