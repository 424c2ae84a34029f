/*
 * Hands the exit door its cleared state during set-up and routes a win to CompleteIfCurrent, which
 * opens that door and advances the chapter.
 */
#include "game/quests/MiniGameQuest.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"
#include "game/quests/QuestCompletion.h"

void MiniGameQuest::Init(int questIndex, bool isCleared) {
    BaseQuest::Init(questIndex, isCleared);
    // Virtual, so a derived quest's override runs here and sets up its own computer too.
    SetUp_DefaultState();
}

void MiniGameQuest::SetUp_DefaultState() {
    if (outDoor != nullptr) outDoor->SetUp_DefaultState(this, 0, IsCleared());
}

void MiniGameQuest::OnComplete() {
    CompleteIfCurrent(*this, outDoor.Get());
}

void MiniGameQuest::Reflect(engine::TypeBuilder<MiniGameQuest>& type) {
    type.Base<BaseQuest>()
        .Field("outDoor", &MiniGameQuest::outDoor)
        .Operation("SetUp_DefaultState", &MiniGameQuest::SetUp_DefaultState);
}

CLASPRIG_GAME_TYPE(MiniGameQuest);
