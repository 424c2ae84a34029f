#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/chapter/ChapterController.h"
#include "game/chapter/LightsFail.h"
#include "game/monster/Grimble.h"

// Chapter 2: the player has both hands from the start (the mace from quest 12), the first
// monster shows up for quest 7 only (the long tunnel's lamps failing as it comes), and the
// second one hunts from quest 10 on.
class Chap2Controller : public ChapterController {
  public:
    engine::Ref<Grimble> grimble;
    engine::ObjectRef grimblePosition;
    engine::Ref<Grimble> bramble;
    engine::ObjectRef bramblePosition;
    engine::Ref<LightsFail> lightsFail;

    void OnInitQuest(int indexQuest) override;
    void OnQuestInteract(int indexQuest) override;

    static bool ShowsAdvertAt(int indexQuest);

    static void Reflect(engine::TypeBuilder<Chap2Controller>& type);
};
