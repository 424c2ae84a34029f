/*
 * Switches a slot's picture and count label together and reads the count from the saved
 * collection.
 */
#include "game/ui/ingame/PlayerItem.h"

#include <string>

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"

void PlayerItem::Show(bool show, int id) {
    icon->Object().SetActive(show);
    text->Object().SetActive(show);
    // The search runs when hiding too, and does not stop at a match: if an id occurred twice, the
    // later count would remain.
    for (const ItemData& item : GameDataManager::Instance->playerData->itemCollected) {
        if (item.id == id) text->text = std::to_string(item.count);
    }
}

void PlayerItem::Reflect(engine::TypeBuilder<PlayerItem>& type) {
    type.Base<engine::Component>()
        .Field("icon", &PlayerItem::icon)
        .Field("text", &PlayerItem::text)
        .Operation("Show", &PlayerItem::Show);
}

CLASPRIG_GAME_TYPE(PlayerItem);
