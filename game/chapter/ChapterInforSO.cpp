/*
 * Registers the chapter description and its quest entries under string names for reflection. The
 * names are separate from the members they point to, so renaming a member leaves its registered
 * name unchanged.
 */
#include "game/chapter/ChapterInforSO.h"

#include "engine/core/Reflection.h"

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
