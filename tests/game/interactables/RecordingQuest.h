#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/core/BaseQuest.h"

namespace interactables_test {

// A quest that sets up the objects it lists (step index: position in the list) and writes down
// every step they report. With `completeAfter` above 0 it moves the chapter on once that many
// reports came in, so a test can make the next quest current through play.
class RecordingQuest : public BaseQuest {
  public:
    std::vector<engine::ObjectRef> objects;
    int completeAfter = 0;
    std::vector<int> steps;

    void Init(int questIndex, bool isCleared) override;
    void OnDoStep(int indexInQuest) override;

    static void Reflect(engine::TypeBuilder<RecordingQuest>& type);
};

}  // namespace interactables_test
