#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/tools/HumbleSingleton.h"

// The look area: a finger dragging across it turns the camera. It keeps only the movement of
// the last drag event; the player's camera step reads it after every frame and resets it, so a
// frame without a drag, or a finger resting still on the area, turns nothing.
class CameraDragger : public Korvex::Essentials::Scripts::Tools::HumbleSingleton<CameraDragger>,
                      public engine::IDragHandler {
  public:
    // Movement of the dragging finger in screen pixels, as reported by the last drag event.
    float DeltaX() const { return deltaX_; }
    float DeltaY() const { return deltaY_; }
    void Reset();

    void OnDrag(const engine::DragEvent& drag) override;

    static void Reflect(engine::TypeBuilder<CameraDragger>& type);

  private:
    float deltaX_ = 0;
    float deltaY_ = 0;
};
