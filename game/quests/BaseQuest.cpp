#include "game/quests/BaseQuest.h"

void BaseQuest::Init(int questIndex, bool isCleared) {
    indexQuest = questIndex;
    isCleared_ = isCleared;
}

void BaseQuest::OnDoStep(int /*indexInQuest*/) {}

void BaseQuest::OnComplete() {}

void BaseQuest::Reflect(engine::TypeBuilder<BaseQuest>& type) {
    type.Base<engine::Component>()
        .Field("startPos", &BaseQuest::startPos)
        .Field("indexQuest", &BaseQuest::indexQuest, 0)
        .Property("IsCleared", &BaseQuest::IsCleared, &BaseQuest::SetIsCleared)
        .Operation("Init", &BaseQuest::Init)
        .Operation("OnDoStep", &BaseQuest::OnDoStep)
        .Operation("OnComplete", &BaseQuest::OnComplete);
}
