/*
 * Matches the dot's active state to the hands' readiness every frame.
 */
#include "game/player/AimDot.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/TypeRegistration.h"
#include "game/player/StretchHand.h"

void AimDot::OnFrame() {
    const bool shown = stretchHand && stretchHand->AnyHandReady();
    // Switches only on a change; without a stretchHand the dot is hidden.
    if (dot && dot->ActiveSelf() != shown) dot->SetActive(shown);
}

void AimDot::Reflect(engine::TypeBuilder<AimDot>& type) {
    type.Base<engine::Component>().Field("stretchHand", &AimDot::stretchHand).Field("dot", &AimDot::dot);
}

CLASPRIG_GAME_TYPE(AimDot);
