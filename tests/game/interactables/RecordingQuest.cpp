/*
 * Gives each listed object its index and the quest's cleared state, then logs the indices reported
 * back and can advance the chapter.
 */
#include "RecordingQuest.h"
#include "engine/core/Reflection.h"

#include "engine/core/SceneObject.h"
#include "game/chapter/GameManager.h"
#include "game/core/IInteractableObject.h"

namespace interactables_test {

void RecordingQuest::Init(int questIndex, bool isCleared) {
    BaseQuest::Init(questIndex, isCleared);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto* object = objects[i].Get();
        auto* interactable = object ? object->GetComponent<IInteractableObject>() : nullptr;
        // A skipped entry still uses up its index: with entry 1 empty, the third object still
        // reports 2.
        if (interactable) interactable->SetUp_DefaultState(this, static_cast<int>(i), IsCleared());
    }
}

void RecordingQuest::OnDoStep(int indexInQuest) {
    steps.push_back(indexInQuest);
    // Equality advances the chapter on one report only: with completeAfter at 2, a third is just
    // logged.
    if (completeAfter > 0 && static_cast<int>(steps.size()) == completeAfter)
        GameManager::Instance->NextQuestSetUp();
}

void RecordingQuest::Reflect(engine::TypeBuilder<RecordingQuest>& type) {
    type.Base<BaseQuest>()
        .Field("objects", &RecordingQuest::objects)
        .Field("completeAfter", &RecordingQuest::completeAfter);
}

}  // namespace interactables_test
