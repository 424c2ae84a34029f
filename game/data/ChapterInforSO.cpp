/*
 * Names the fields of a chapter description and its quest entries for reflection, and registers
 * both types.
 */
#include "game/data/ChapterInforSO.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

void QuestInfor::Reflect(engine::TypeBuilder<QuestInfor>& type) {
    type.Field("questTitle", &QuestInfor::questTitle)
        .Field("questHint", &QuestInfor::questHint)
        .Field("questIcon", &QuestInfor::questIcon);
}

void ChapterInforSO::Reflect(engine::TypeBuilder<ChapterInforSO>& type) {
    type.Field("chapterTitle", &ChapterInforSO::chapterTitle)
        .Field("chapterEndTitle", &ChapterInforSO::chapterEndTitle)
        .Field("chapterImg", &ChapterInforSO::chapterImg)
        .Field("allQuest", &ChapterInforSO::allQuest);
}

// Each line defines a function named after its type, such as Entry_QuestInfor, so a type cannot be
// listed twice.
CLASPRIG_GAME_TYPE(QuestInfor);
CLASPRIG_GAME_TYPE(ChapterInforSO);
