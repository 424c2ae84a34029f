/*
 * Gives the computer this quest under step index 0 and completes the quest once OnDoStep receives
 * that index.
 */
#include "game/quests/WheelQuest.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/TypeRegistration.h"

void WheelQuest::Init(int questIndex, bool isCleared) {
    MiniGameQuest::Init(questIndex, isCleared);
}

void WheelQuest::SetUp_DefaultState() {
    MiniGameQuest::SetUp_DefaultState();
    if (computer == nullptr) {
        engine::log::Error("WheelQuest on '{}': computer is not set; the quest cannot be won",
                           Object().Name());
        return;
    }
    computer->SetUp_DefaultState(this, 0, IsCleared());
}

void WheelQuest::OnDoStep(int indexInQuest) {
    // Matches the 0 passed to computer->SetUp_DefaultState. Other indices are ignored, so a change
    // to one needs the same change to the other.
    if (indexInQuest == 0) OnComplete();
}

void WheelQuest::Reflect(engine::TypeBuilder<WheelQuest>& type) {
    type.Base<MiniGameQuest>().Field("computer", &WheelQuest::computer);
}

CLASPRIG_CONTENT_KIND(WheelQuest);
