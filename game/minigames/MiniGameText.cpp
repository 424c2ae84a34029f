#include "game/minigames/MiniGameText.h"

#include "engine/core/World.h"
#include "engine/ui/Localization.h"

std::string MiniGameText(const engine::World& world, const std::string& term) {
    const engine::LocalizationTable* table = world.TryService<engine::LocalizationTable>();
    if (table == nullptr) return {};
    std::string text = table->Translate(term);
    // The table hands back the key itself when it has no text for it.
    return text == term ? std::string{} : text;
}
