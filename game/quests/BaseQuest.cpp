/*
 * Keeps a quest's place in the chapter and its way of handing the chapter on. Whether it is ahead
 * or current is worked out on demand from the GameManager's index, so nothing here needs updating
 * as the chapter moves.
 */
#include "game/quests/BaseQuest.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/chapter/GameManager.h"
#include "game/core/TypeRegistration.h"
#include "game/quests/Door.h"

// With quest 2 current, index 3 lies ahead but 2 and 1 do not. Without a GameManager nothing lies
// ahead, so a door's check on its quest holds nothing shut.
bool BaseQuest::LiesAhead() const {
    return GameManager::Instance != nullptr && GameManager::Instance->CurrentQuest() < indexQuest;
}

bool BaseQuest::IsCurrent() const {
    return GameManager::Instance != nullptr && GameManager::Instance->CurrentQuest() == indexQuest;
}

void BaseQuest::Init(int questIndex, bool isCleared) {
    indexQuest = questIndex;
    isCleared_ = isCleared;
}

void BaseQuest::OnDoStep(int /*indexInQuest*/) {}

void BaseQuest::OnComplete() {}

void BaseQuest::CompleteIfCurrent(Door* exitDoor) {
    if (GameManager::Instance == nullptr) {
        engine::log::Error("{} on '{}': completed with no chapter flow to move on", TypeName(),
                           Object().Name());
        return;
    }
    // Past this check the quest does not lie ahead, so its own door will accept the unlocking
    // below.
    if (!IsCurrent()) return;
    // A password door's quest is the one deciding, and this is its decision.
    if (exitDoor != nullptr) exitDoor->UnlockPasword();
    GameManager::Instance->NextQuestSetUp();
}

void BaseQuest::Reflect(engine::TypeBuilder<BaseQuest>& type) {
    type.Base<engine::Component>()
        .Field("startPos", &BaseQuest::startPos)
        .Field("indexQuest", &BaseQuest::indexQuest, 0)
        .Property("IsCleared", &BaseQuest::IsCleared, &BaseQuest::SetIsCleared)
        .Property("LiesAhead", &BaseQuest::LiesAhead)
        .Operation("Init", &BaseQuest::Init)
        .Operation("OnDoStep", &BaseQuest::OnDoStep)
        .Operation("OnComplete", &BaseQuest::OnComplete);
}

CLASPRIG_GAME_TYPE(BaseQuest);
