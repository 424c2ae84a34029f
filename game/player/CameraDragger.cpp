#include "game/player/CameraDragger.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/TypeRegistration.h"

void CameraDragger::Reset() {
    deltaX_ = 0;
    deltaY_ = 0;
}

// Overwritten, not added up: the camera step turns by the latest movement of the frame. Drag
// events come in pointer units; the camera's turn rate is tuned to screen pixels, so the same
// swipe turns further on a denser screen, as it does on the phones the rate was tuned on.
void CameraDragger::OnDrag(const engine::DragEvent& drag) {
    const engine::Vec2 screen = GetWorld().GetScreen().Size();
    deltaX_ = drag.delta.x * screen.x / engine::Canvas::kPointerSpace.x;
    deltaY_ = drag.delta.y * screen.y / engine::Canvas::kPointerSpace.y;
}

void CameraDragger::Reflect(engine::TypeBuilder<CameraDragger>& type) {
    type.Base<engine::Component>()
        .Property("DeltaX", &CameraDragger::DeltaX)
        .Property("DeltaY", &CameraDragger::DeltaY)
        .Operation("Reset", &CameraDragger::Reset);
}

CLASPRIG_GAME_TYPE(CameraDragger);
