/*
 * Drives a chapter from an index into questList. OnCreate turns the saved progress into that
 * index, then moves the player, stages the level and initialises the quests; from there
 * NextQuestSetUp advances it and ResetCurrentQuest stages the same quest again. Both go through
 * UpdateGameQuest, which calls the chapter script and then refreshes the hint. An index equal to
 * QuestCount() means the chapter is over, and CurrentQuestObject must not be used then because it
 * indexes the list unchecked.
 */
#include "game/chapter/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"
#include "game/ui/Translate.h"
#include "game/ui/ingame/IngamePanelManager.h"

int GameManager::SavedChapter() const {
    return GameDataManager::Instance->playerData->Get_CurrentPlayerData().first;
}

void GameManager::OnCreate() {
    DestroyableSingleton<GameManager>::OnCreate();
    RegisterChapterFlow(GetWorld(), *this);
    // The result is dropped on purpose: the hint is shown below anyway, and OnFrame handles later
    // changes.
    language_.Changed(GetWorld());
    PlayerData& progress = *GameDataManager::Instance->playerData;

    const std::vector<std::int32_t>& cleared = progress.Get_AllClearedChapter();
    isCleared = std::find(cleared.begin(), cleared.end(), chapterIndex) != cleared.end();

    const auto [savedChapter, savedQuest] = progress.Get_CurrentPlayerData();
    if (isCleared || chapterIndex < savedChapter) {
        // A cleared or earlier chapter is replayed from its first quest.
        currentQuest_ = 0;
        currentChapter_ = chapterIndex;
    } else {
        currentChapter_ = savedChapter;
        currentQuest_ = savedQuest;
    }
    if (currentQuest_ < 0 || currentQuest_ >= QuestCount()) {
        // Only a chapter whose quests changed since the save (or one opened past the saved
        // chapter) can get here; its first quest is the one safe place to start.
        engine::log::Error(
            "GameManager: saved quest {} is outside the {} quests of chapter {}; starting at quest 0",
            currentQuest_, QuestCount(), chapterIndex);
        currentQuest_ = 0;
    }

    // Has to return before TeleportToQuestStart, which would read element 0 of an empty list.
    if (QuestCount() == 0) {
        engine::log::Error("GameManager: chapter {} has no quests", chapterIndex);
        return;
    }
    TeleportToQuestStart();
    // Staging comes before the Init calls because a quest that is already done may change what the
    // script set, such as the hand buttons that chapter 1 hides. Resuming at quest 3 passes true
    // to quests 0, 1 and 2 and false to the rest. OnBecameCurrent waits until every quest is
    // initialised, since it may complete the quest at once and move the chain on.
    UpdateGameQuest(false);
    for (int i = 0; i < QuestCount(); ++i)
        questList[static_cast<std::size_t>(i)]->Init(i, i < currentQuest_);
    CurrentQuestObject().OnBecameCurrent();
}

void GameManager::NextQuestSetUp() {
    PlayerData& progress = *GameDataManager::Instance->playerData;
    // Raised before anything else, so a nested call from OnBecameCurrent continues from the new
    // index. Finishing the last of 13 quests briefly saves quest 13; the clearing code below then
    // replaces it with quest 0 of the next chapter.
    ++currentQuest_;
    if (!isCleared && chapterIndex == SavedChapter())
        progress.Set_CurrentPlayerData(currentChapter_, currentQuest_);

    if (currentQuest_ < QuestCount()) {
        // The player is not moved: the next quest goes on from wherever the player stands.
        UpdateGameQuest(true);
        // Last: a quest whose condition is already met completes here and moves on again.
        CurrentQuestObject().OnBecameCurrent();
        return;
    }

    // Pins the index one past the end even if this is called again after the win. With isCleared
    // set, such a call writes no progress and only shows the panel again.
    currentQuest_ = QuestCount();
    if (!isCleared) {
        progress.Set_ChapterCleared(chapterIndex);
        if (chapterIndex == SavedChapter()) progress.Set_CurrentPlayerData(chapterIndex + 1, 0);
        isCleared = true;
    }
    IngamePanelManager::Instance()->ActiveWinPanel(true);
}

// Needs a current quest. Init and OnBecameCurrent are not called here, which is why finished steps
// stay finished.
void GameManager::ResetCurrentQuest() {
    UpdateGameQuest(true);
    TeleportToQuestStart();
}

void GameManager::UpdateGameQuest(bool isOnGameUpdate) {
    if (isOnGameUpdate) {
        chapterController->OnQuestInteract(currentQuest_);
    } else {
        chapterController->OnInitQuest(currentQuest_);
    }
    ShowQuestHint();
}

void GameManager::OnFrame() {
    // The range check keeps ShowQuestHint from reading a quest past the end while the win panel is
    // up.
    if (language_.Changed(GetWorld()) && currentQuest_ < QuestCount()) ShowQuestHint();
}

void GameManager::ShowQuestHint() {
    // The descriptions and questList are separate lists, so their lengths can differ. A missing
    // entry leaves the panel as it was.
    if (chapterInfor_ == nullptr || currentQuest_ >= static_cast<int>(chapterInfor_->allQuest.size())) {
        engine::log::Error("GameManager: chapter {} has no description for quest {}", chapterIndex,
                           currentQuest_);
        return;
    }
    const QuestInfor& quest = chapterInfor_->allQuest[static_cast<std::size_t>(currentQuest_)];
    InfoPanel& panel = *IngamePanelManager::Instance()->infoPanel;
    panel.UpdateUI(Translate(GetWorld(), quest.questHint), quest.questIcon);
    panel.ShowProgress(CurrentQuestObject().Progress());
}

void GameManager::OnQuestProgress() {
    IngamePanelManager::Instance()->infoPanel->ShowProgress(CurrentQuestObject().Progress());
}

void GameManager::TeleportToQuestStart() {
    const engine::SceneObject& start = *CurrentQuestObject().startPos;
    character->SetPosition(start.Position());
    character->SetRotation(start.Rotation());
    // The camera is only turned; its position is not set here.
    mainCamera->SetRotation(start.Rotation());
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& type) {
    type.Base<engine::Component>()
        .Field("character", &GameManager::character)
        .Field("mainCamera", &GameManager::mainCamera)
        .Field("chapterIndex", &GameManager::chapterIndex)
        .Field("_chapterInfor", &GameManager::chapterInfor_)
        .Field("chapterController", &GameManager::chapterController)
        .Field("questList", &GameManager::questList)
        .Property("CurrentChapter", &GameManager::CurrentChapter)
        .Property("CurrentQuest", &GameManager::CurrentQuest)
        .Property("isCleared", &GameManager::IsChapterCleared)
        .Operation("NextQuestSetUp", &GameManager::NextQuestSetUp)
        .Operation("ResetCurrentQuest", &GameManager::ResetCurrentQuest);
}

CLASPRIG_GAME_TYPE(GameManager);
