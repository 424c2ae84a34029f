#include "game/quests/FightQuest.h"

void FightQuest::Reflect(engine::TypeBuilder<FightQuest>& type) {
    type.Base<BaseQuest>();
}
