/*
 * Compares table revisions and remembers the last one reported; a missing table counts as 0,
 * unlike the initial -1.
 */
#include "game/ui/LanguageWatch.h"

#include "engine/core/World.h"
#include "engine/ui/Localization.h"

bool LanguageWatch::Changed(const engine::World& world) {
    const auto* table = world.TryService<engine::LocalizationTable>();
    const int revision = table ? table->Revision() : 0;
    if (revision == seenRevision_) return false;
    seenRevision_ = revision;
    return true;
}
