/*
 * Registers the quest type, adding no fields to those of BaseQuest.
 */
#include "game/quests/FightQuest.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

void FightQuest::Reflect(engine::TypeBuilder<FightQuest>& type) {
    type.Base<BaseQuest>();
}

CLASPRIG_GAME_TYPE(FightQuest);
