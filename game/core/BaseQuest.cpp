/*
 * Answers where a quest stands by comparing its index with the world's chapter flow, looked up on
 * each call so that nothing goes stale.
 */
#include "game/core/BaseQuest.h"

#include "engine/core/Reflection.h"
#include "game/core/ChapterFlow.h"
#include "game/core/TypeRegistration.h"

bool BaseQuest::LiesAhead() const {
    const ChapterFlow* flow = ChapterFlowOf(GetWorld());
    // Strictly less: quest 2 lies ahead while quest 1 is current, but no longer once it is current
    // itself.
    return flow != nullptr && flow->CurrentQuest() < indexQuest;
}

bool BaseQuest::IsCurrent() const {
    const ChapterFlow* flow = ChapterFlowOf(GetWorld());
    return flow != nullptr && flow->CurrentQuest() == indexQuest;
}

void BaseQuest::Init(int questIndex, bool isCleared) {
    indexQuest = questIndex;
    isCleared_ = isCleared;
}

// Does nothing by default; a quest that counts steps overrides it.
void BaseQuest::OnDoStep(int /*indexInQuest*/) {}

void BaseQuest::OnComplete() {}

void BaseQuest::Reflect(engine::TypeBuilder<BaseQuest>& type) {
    type.Base<engine::Component>()
        .Field("startPos", &BaseQuest::startPos)
        .Field("indexQuest", &BaseQuest::indexQuest, 0)
        .Property("IsCleared", &BaseQuest::IsCleared, &BaseQuest::SetIsCleared)
        .Property("LiesAhead", &BaseQuest::LiesAhead)
        .Operation("Init", &BaseQuest::Init)
        .Operation("OnDoStep", &BaseQuest::OnDoStep)
        .Operation("OnComplete", &BaseQuest::OnComplete);
}

CLASPRIG_GAME_TYPE(BaseQuest);
