#include "game/ui/ingame/PlayerCaught.h"

#include "engine/core/SceneObject.h"
#include "game/core/Tags.h"
#include "game/ui/ingame/IngamePanelManager.h"

bool CatchPlayerOnTouch(const engine::Contact& contact) {
    if (!contact.other || !contact.other->CompareTag(Tags::Player)) return false;
    engine::Ref<IngamePanelManager> panels = IngamePanelManager::Instance();
    if (!panels || !panels->revivePanel || panels->revivePanel->ActiveInHierarchy()) return false;
    panels->ActiveRevivePanel(true);
    return true;
}
