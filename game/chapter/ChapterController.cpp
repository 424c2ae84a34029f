/*
 * The hooks have empty bodies instead of being pure virtual, so this class can itself be placed as
 * a component; both are also registered as operations.
 */
#include "game/chapter/ChapterController.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

void ChapterController::OnInitQuest(int /*indexQuest*/) {}

void ChapterController::OnQuestInteract(int /*indexQuest*/) {}

void ChapterController::Reflect(engine::TypeBuilder<ChapterController>& type) {
    type.Base<engine::Component>()
        .Operation("OnInitQuest", &ChapterController::OnInitQuest)
        .Operation("OnQuestInteract", &ChapterController::OnQuestInteract);
}

CLASPRIG_GAME_TYPE(ChapterController);
