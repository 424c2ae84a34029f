/*
 * Registers the quest for reflection, with no fields beyond its base's.
 */
#include "game/quests/FightQuest.h"

#include "engine/core/Reflection.h"

void FightQuest::Reflect(engine::TypeBuilder<FightQuest>& type) {
    type.Base<BaseQuest>();
}
