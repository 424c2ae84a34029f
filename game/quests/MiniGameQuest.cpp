#include "game/quests/MiniGameQuest.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/chapter/GameManager.h"

void MiniGameQuest::Init(int questIndex, bool isCleared) {
    BaseQuest::Init(questIndex, isCleared);
    SetUp_DefaultState();
}

void MiniGameQuest::SetUp_DefaultState() {
    if (outDoor != nullptr) outDoor->SetUp_DefaultState(this, 0, IsCleared());
}

void MiniGameQuest::OnComplete() {
    // The door is not a password door, so interacting opens it rather than reporting back.
    if (outDoor != nullptr) outDoor->OnInteract();
    if (GameManager::Instance == nullptr) {
        engine::log::Error("{} on '{}': completed with no chapter flow to move on", TypeName(),
                           Object().Name());
        return;
    }
    GameManager::Instance->NextQuestSetUp();
}

void MiniGameQuest::Reflect(engine::TypeBuilder<MiniGameQuest>& type) {
    type.Base<BaseQuest>()
        .Field("outDoor", &MiniGameQuest::outDoor)
        .Operation("SetUp_DefaultState", &MiniGameQuest::SetUp_DefaultState);
}
