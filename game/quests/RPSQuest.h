#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/minigames/RPSComputer.h"
#include "game/quests/MiniGameQuest.h"

// Beat the rock-paper-scissors computer: its third counted win is the quest's only step.
class RPSQuest : public MiniGameQuest {
  public:
    engine::Ref<RPSComputer> computer;

    void Init(int questIndex, bool isCleared) override;
    void SetUp_DefaultState() override;
    void OnDoStep(int indexInQuest) override;

    static void Reflect(engine::TypeBuilder<RPSQuest>& type);
};
