/*
 * Counts distinct pickups and completes when the count reaches the length of the list. Init gives
 * each object this quest and its list position; the object reports that position back through
 * OnDoStep. A new step short of the full count tells the chapter flow about progress instead.
 */
#include "game/quests/CollectQuest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/ChapterFlow.h"
#include "game/core/IInteractableObject.h"
#include "game/core/TypeRegistration.h"
#include "game/quests/QuestCompletion.h"

namespace {

// The exit door reports this step; it never counts as a collected object.
constexpr int kOutDoorStep = -1;

}  // namespace

void CollectQuest::Init(int questIndex, bool isCleared) {
    BaseQuest::Init(questIndex, isCleared);
    // Init may run again on the same quest, and counting then has to start from zero.
    completeObjects_.clear();
    for (int i = 0; i < static_cast<int>(collectableObjects.size()); ++i) {
        engine::SceneObject* object = collectableObjects[i].Get();
        IInteractableObject* interactable = object ? object->GetComponent<IInteractableObject>() : nullptr;
        if (interactable == nullptr) {
            engine::log::Error("Collect quest '{}': object {} of its list is missing or cannot be collected",
                               Object().Name(), i);
            // The other objects keep their step numbers, since a step is the list position and not
            // a running count.
            continue;
        }
        interactable->SetUp_DefaultState(engine::Ref<BaseQuest>(this), i, IsCleared());
    }
    if (outDoor != nullptr)
        outDoor->SetUp_DefaultState(engine::Ref<BaseQuest>(this), kOutDoorStep, IsCleared());
}

void CollectQuest::OnDoStep(int indexInQuest) {
    if (indexInQuest == kOutDoorStep) return;
    // Keeps the steps sorted and unique: with 0 and 2 stored, step 1 goes in before 2, while a
    // second report of step 2 is found and dropped.
    auto at = std::lower_bound(completeObjects_.begin(), completeObjects_.end(), indexInQuest);
    if (at != completeObjects_.end() && *at == indexInQuest) return;
    completeObjects_.insert(at, indexInQuest);
    if (completeObjects_.size() == collectableObjects.size()) {
        OnComplete();
        return;
    }
    // Steps taken before the quest is current are stored all the same but announce no progress; a
    // world without a chapter flow is accepted too.
    ChapterFlow* flow = ChapterFlowOf(GetWorld());
    if (flow != nullptr && IsCurrent()) flow->OnQuestProgress();
}

std::optional<QuestProgress> CollectQuest::Progress() const {
    return QuestProgress{static_cast<int>(completeObjects_.size()),
                         static_cast<int>(collectableObjects.size())};
}

void CollectQuest::OnComplete() {
    CompleteIfCurrent(*this, outDoor.Get());
}

void CollectQuest::Reflect(engine::TypeBuilder<CollectQuest>& type) {
    type.Base<BaseQuest>()
        .Field("collectableObjects", &CollectQuest::collectableObjects)
        .Field("outDoor", &CollectQuest::outDoor);
}

CLASPRIG_CONTENT_KIND(CollectQuest);
