#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/minigames/WheelComputer.h"
#include "game/quests/MiniGameQuest.h"

// Beat the wheel computer: its second counted win is the quest's only step.
class WheelQuest : public MiniGameQuest {
  public:
    engine::Ref<WheelComputer> computer;

    void Init(int questIndex, bool isCleared) override;
    void SetUp_DefaultState() override;
    void OnDoStep(int indexInQuest) override;

    static void Reflect(engine::TypeBuilder<WheelQuest>& type);
};
