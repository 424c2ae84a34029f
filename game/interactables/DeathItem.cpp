#include "game/interactables/DeathItem.h"

#include "engine/core/SceneObject.h"
#include "game/core/Tags.h"
#include "game/core/TypeRegistration.h"
#include "game/ui/ingame/IngamePanelManager.h"

void DeathItem::OnTriggerEnter(const engine::Contact& contact) {
    if (!contact.other || !contact.other->CompareTag(Tags::Player)) return;
    engine::Ref<IngamePanelManager> panels = IngamePanelManager::Instance();
    if (panels->revivePanel && panels->revivePanel->ActiveInHierarchy()) return;
    panels->ActiveRevivePanel(true);
}

CLASPRIG_CONTENT_KIND(DeathItem);
