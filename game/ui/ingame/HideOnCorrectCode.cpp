/*
 * Waits for the world's correct-password event and then deactivates its own object. The listener
 * holds a handle and tests it, because the component may be gone when the event is raised.
 */
#include "game/ui/ingame/HideOnCorrectCode.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/TypeRegistration.h"
#include "game/ui/ingame/PasswordEnterPanel.h"

void HideOnCorrectCode::OnFirstFrame() {
    engine::Ref<HideOnCorrectCode> self = this;
    PasswordEnterPanel::OnCorrectPassword(GetWorld()).Add([self] {
        if (self != nullptr) self->Object().SetActive(false);
    });
}

void HideOnCorrectCode::Reflect(engine::TypeBuilder<HideOnCorrectCode>& type) {
    type.Base<engine::Component>();
}

CLASPRIG_GAME_TYPE(HideOnCorrectCode);
