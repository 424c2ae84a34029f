#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/chapter/ChapterController.h"
#include "game/chapter/LightsFail.h"
#include "game/monster/Grimble.h"
#include "game/monster/MonsterGlimpse.h"

// Chapter 2: the player has both hands from the start (the mace from quest 12), the first
// monster shows up for quest 7 only (the long tunnel's lamps failing as it comes), and the
// second one, glimpsed for a moment as quest 9 begins, hunts from quest 10 on.
class Chap2Controller : public ChapterController {
  public:
    engine::Ref<Grimble> grimble;
    engine::ObjectRef grimblePosition;
    engine::Ref<Grimble> bramble;
    engine::ObjectRef bramblePosition;
    engine::Ref<LightsFail> lightsFail;
    // Seen for a moment as quest 9 begins, before the chase.
    engine::Ref<MonsterGlimpse> glimpse;

    void OnInitQuest(int indexQuest) override;
    void OnQuestInteract(int indexQuest) override;

    static bool ShowsAdvertAt(int indexQuest);

    static void Reflect(engine::TypeBuilder<Chap2Controller>& type);
};
