#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/BaseQuest.h"
#include "game/quests/Door.h"

// A quest won by solving a puzzle or beating an in-level computer; winning opens its exit door
// and moves the chapter on. The kinds below set up their own objects; a plain one never
// completes.
class MiniGameQuest : public BaseQuest {
  public:
    void Init(int questIndex, bool isCleared) override;
    void OnComplete() override;
    // Hands the quest's objects the quest, their step and the cleared flag.
    virtual void SetUp_DefaultState();

    engine::Ref<Door> OutDoor() const { return outDoor; }

    static void Reflect(engine::TypeBuilder<MiniGameQuest>& type);

  protected:
    // May be empty: a computer's quest can complete without opening anything.
    engine::Ref<Door> outDoor;
};
