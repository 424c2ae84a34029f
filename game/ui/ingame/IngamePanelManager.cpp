/*
 * Passes each switch straight on to the active state of one panel's object; what happens next is
 * up to that panel's own activation callbacks. Showing one panel hides none of the others, so
 * callers that want a single panel up must see to that themselves. The info panel is held here for
 * other code to reach and has no switch.
 */
#include "game/ui/ingame/IngamePanelManager.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

// Setting an object to the state it already has runs no activation step, so showing a panel
// that is already shown does not restart it.
void IngamePanelManager::ActiveWinPanel(bool active) {
    winPanel->SetActive(active);
}

void IngamePanelManager::ActiveClaimPanel(bool active) {
    claimPanel->Object().SetActive(active);
}

// Showing the code panel paints nothing. Its colours come from
// PasswordEnterPanel::SetCurrentPassword, which works whether or not this panel is up.
void IngamePanelManager::ActivePasswordPanel(bool active) {
    passwordPanel->Object().SetActive(active);
}

void IngamePanelManager::ActiveRevivePanel(bool active) {
    revivePanel->SetActive(active);
}

// A fresh showing runs PasswordEnterPanel::OnActivate, which drops earlier presses; calling this
// while the panel is up keeps them.
void IngamePanelManager::ActivePasswordEnterPanel(bool active) {
    passwordEnterPanel->Object().SetActive(active);
}

void IngamePanelManager::Reflect(engine::TypeBuilder<IngamePanelManager>& type) {
    type.Base<engine::Component>()
        .Field("infoPanel", &IngamePanelManager::infoPanel)
        .Field("claimPanel", &IngamePanelManager::claimPanel)
        .Field("revivePanel", &IngamePanelManager::revivePanel)
        .Field("passwordPanel", &IngamePanelManager::passwordPanel)
        .Field("passwordEnterPanel", &IngamePanelManager::passwordEnterPanel)
        .Field("winPanel", &IngamePanelManager::winPanel)
        .Operation("ActiveWinPanel", &IngamePanelManager::ActiveWinPanel)
        .Operation("ActiveClaimPanel", &IngamePanelManager::ActiveClaimPanel)
        .Operation("ActivePasswordPanel", &IngamePanelManager::ActivePasswordPanel)
        .Operation("ActiveRevivePanel", &IngamePanelManager::ActiveRevivePanel)
        .Operation("ActivePasswordEnterPanel", &IngamePanelManager::ActivePasswordEnterPanel);
}

CLASPRIG_GAME_TYPE(IngamePanelManager);
