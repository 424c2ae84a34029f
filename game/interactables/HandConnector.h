#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/HandConnectorType.h"
#include "game/interactables/HoldableObject.h"

// A socket for one hand colour. A launched hand of that colour that rests on it fills its gauge
// in six steps and, once held long enough, lights the hand symbol and reports to the connect
// quest. The body and the other hand are ignored. Its ring glows in the colour of the hand it
// wants, dimly while it waits and brightly once done, so a player sees from across the room
// which hand to send.
class HandConnector : public HoldableObject {
  public:
    static constexpr int kGaugeSteps = 6;
    static constexpr float kStepTime = 0.4f;
    // The gauge fills faster than the steps it stands for.
    static constexpr float kGaugeStepSeconds = kStepTime * 0.6f;

    HandConnectorType type = HandConnectorType::blue;
    engine::Ref<engine::SpriteRenderer> handImg;
    engine::Asset<engine::Sprite> blueHandImg;
    engine::Asset<engine::Sprite> redHandImg;
    engine::Asset<engine::Sprite> lightHandImg;
    engine::Ref<engine::Image> loadingImg;
    // The socket model's glowing ring: sub-mesh `ringIndex` of `ring`.
    engine::Ref<engine::MeshRenderer> ring;
    int ringIndex = 0;
    engine::Asset<engine::Material> blueRingMaterial;
    engine::Asset<engine::Material> redRingMaterial;
    engine::Asset<engine::Material> blueLitRingMaterial;
    engine::Asset<engine::Material> redLitRingMaterial;

    void OnFirstFrame() override;

    static void Reflect(engine::TypeBuilder<HandConnector>& type);

    void ToResetState() override;
    void ToCompletedState() override;

  protected:
    bool Qualifies(const engine::Contact& contact) const override;
    engine::Sequence OnHolding() override;

  private:
    // The look of a waiting (unlit) or done (lit) socket: its symbol and its ring.
    void ShowLook(bool lit);
};
