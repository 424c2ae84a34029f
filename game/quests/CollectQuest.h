#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/BaseQuest.h"
#include "game/quests/Door.h"

// The quest of picking things up: done when every listed object has been collected, which
// opens the exit door and moves the chapter on. Progress is not saved; coming back to the
// chapter brings every object back.
class CollectQuest : public BaseQuest {
  public:
    // The objects to collect, each carrying an interactable component; an object's position
    // in the list is its step.
    std::vector<engine::ObjectRef> collectableObjects;
    engine::Ref<Door> outDoor;  // optional

    void Init(int questIndex, bool isCleared) override;
    void OnDoStep(int indexInQuest) override;
    void OnComplete() override;
    std::optional<QuestProgress> Progress() const override;

    // The distinct steps reported since Init, ascending.
    const std::vector<int>& CompleteObjects() const { return completeObjects_; }

    static void Reflect(engine::TypeBuilder<CollectQuest>& type);

  private:
    std::vector<int> completeObjects_;
};
