#include "game/quests/QuestCompletion.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/BaseQuest.h"
#include "game/core/ChapterFlow.h"
#include "game/quests/Door.h"

void CompleteIfCurrent(BaseQuest& quest, Door* exitDoor) {
    ChapterFlow* flow = ChapterFlowOf(quest.GetWorld());
    if (flow == nullptr) {
        engine::log::Error("{} on '{}': completed with no chapter flow to move on", quest.TypeName(),
                           quest.Object().Name());
        return;
    }
    if (!quest.IsCurrent()) return;
    // A password door's quest is the one deciding, and this is its decision.
    if (exitDoor != nullptr) exitDoor->UnlockPasword();
    flow->NextQuestSetUp();
}
