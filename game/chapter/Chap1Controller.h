#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/chapter/ChapterController.h"
#include "game/chapter/LightsFail.h"
#include "game/monster/Grimble.h"
#include "game/monster/MonsterGlimpse.h"

// Chapter 1: the monster stands still in its place for the first quests, is gone in the middle
// ones (heard walking about), and hunts the player from its appearance point from quest 12 on;
// reaching quest 12 the lamps there fail for a moment as it comes. At quest 11 it is glimpsed,
// standing for a moment at the end of the way on.
// The hands come from the backpack pickup, so the hand buttons start hidden.
class Chap1Controller : public ChapterController {
  public:
    engine::Ref<Grimble> grimble;
    engine::ObjectRef grimblePosition;
    engine::Ref<LightsFail> lightsFail;
    // Seen for a moment as quest 11 begins, before the chase.
    engine::Ref<MonsterGlimpse> glimpse;

    void OnInitQuest(int indexQuest) override;
    void OnQuestInteract(int indexQuest) override;

    static bool ShowsAdvertAt(int indexQuest);

    static void Reflect(engine::TypeBuilder<Chap1Controller>& type);
};
