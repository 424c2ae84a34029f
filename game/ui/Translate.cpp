/*
 * Looks the table up anew on each call and treats it as optional.
 */
#include "game/ui/Translate.h"

#include "engine/core/World.h"
#include "engine/ui/Localization.h"

std::string Translate(const engine::World& world, const std::string& term) {
    const engine::LocalizationTable* table = world.TryService<engine::LocalizationTable>();
    return table ? table->Translate(term) : term;
}
