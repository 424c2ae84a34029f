#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/MeshFilter.h"

// A free item lying in the level. Walking into it offers the item on the claim panel and takes
// the pickup away for the rest of the chapter scene, whether or not the offer is taken. It is
// not saved, so the next visit of the chapter brings it back.
class AdsItem : public engine::Component {
  public:
    static constexpr int kMaxId = 9;

    int id = 0;  // the item offered: its model, its claim picture and its info-panel slot

    // Wears the model of its item from the creation step on.
    void OnCreate() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

    static void Reflect(engine::TypeBuilder<AdsItem>& type);

  private:
    engine::Ref<engine::MeshFilter> meshRenderer_;
};
