/*
 * Decides whether a contact catches the player, and opens the revive panel if it is not already
 * up.
 */
#include "game/ui/ingame/PlayerCaught.h"

#include "engine/core/SceneObject.h"
#include "game/core/Tags.h"
#include "game/ui/ingame/IngamePanelManager.h"

namespace {

bool RevivePanelCanOpen() {
    engine::Ref<IngamePanelManager> panels = IngamePanelManager::Instance();
    // A missing manager or panel gives false, so then no touch counts as a catch.
    return panels && panels->revivePanel && !panels->revivePanel->ActiveInHierarchy();
}

}  // namespace

bool TouchCatchesPlayer(const engine::Contact& contact) {
    return contact.other && contact.other->CompareTag(Tags::Player) && RevivePanelCanOpen();
}

void OpenRevivePanelOnce() {
    // Tested again because the panel may have opened since the touch.
    if (RevivePanelCanOpen()) IngamePanelManager::Instance()->ActiveRevivePanel(true);
}

bool CatchPlayerOnTouch(const engine::Contact& contact) {
    if (!TouchCatchesPlayer(contact)) return false;
    OpenRevivePanelOnce();
    return true;
}
