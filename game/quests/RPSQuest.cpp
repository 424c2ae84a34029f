/*
 * Ties the computer to the quest: set-up hands it this quest with step index 0, and a report of
 * that step completes the quest.
 */
#include "game/quests/RPSQuest.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/TypeRegistration.h"

void RPSQuest::Init(int questIndex, bool isCleared) {
    MiniGameQuest::Init(questIndex, isCleared);
}

void RPSQuest::SetUp_DefaultState() {
    MiniGameQuest::SetUp_DefaultState();
    if (computer == nullptr) {
        engine::log::Error("RPSQuest on '{}': computer is not set; the quest cannot be won", Object().Name());
        // The base call has already set up the exit door; only the computer is skipped.
        return;
    }
    computer->SetUp_DefaultState(this, 0, IsCleared());
}

void RPSQuest::OnDoStep(int indexInQuest) {
    if (indexInQuest == 0) OnComplete();
}

void RPSQuest::Reflect(engine::TypeBuilder<RPSQuest>& type) {
    type.Base<MiniGameQuest>().Field("computer", &RPSQuest::computer);
}

CLASPRIG_CONTENT_KIND(RPSQuest);
