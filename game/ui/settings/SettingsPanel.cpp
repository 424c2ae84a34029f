/*
 * Opening and closing only switch the object's active state; the activation callbacks then stop
 * and restart game time.
 */
#include "game/ui/settings/SettingsPanel.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"

void SettingsPanel::OnActivate() {
    if (pausesGame) GetWorld().GetTime().timeScale = 0;
}

void SettingsPanel::OnDeactivate() {
    // pausesGame must keep its value while the panel is shown: cleared in between, it would leave
    // the time scale at 0.
    if (pausesGame) GetWorld().GetTime().timeScale = 1;
}

void SettingsPanel::Open() {
    Object().SetActive(true);
}

void SettingsPanel::Close() {
    Object().SetActive(false);
}

void SettingsPanel::Reflect(engine::TypeBuilder<SettingsPanel>& type) {
    type.Base<engine::Component>()
        .Field("pausesGame", &SettingsPanel::pausesGame)
        .Operation("Open", &SettingsPanel::Open)
        .Operation("Close", &SettingsPanel::Close);
}

CLASPRIG_GAME_TYPE(SettingsPanel);
