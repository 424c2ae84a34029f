#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/chapter/ChapterController.h"
#include "game/core/BaseQuest.h"
#include "game/core/ChapterFlow.h"
#include "game/core/DestroyableSingleton.h"
#include "game/data/ChapterInforSO.h"
#include "game/ui/LanguageWatch.h"

// Runs one chapter: picks the quest to start at from the saved progress, puts the player at its
// start, lets the chapter script stage the level, shows the hint and initialises every quest;
// then walks the quest chain in list order, writing progress as quests finish, up to the win
// panel. Progress is written only while the saved chapter is the one being played and the
// chapter had not been cleared before.
class GameManager : public DestroyableSingleton<GameManager>, public ChapterFlow {
  public:
    // The player object that gets teleported to a quest's start. Moving it by code teleports
    // its character motor too (interpolation bypassed): the motor follows its object.
    engine::ObjectRef character;
    // The scene's main camera, turned to look where the quest's start marker looks.
    engine::ObjectRef mainCamera;

    int CurrentChapter() const override { return currentChapter_; }
    int CurrentQuest() const override { return currentQuest_; }
    engine::SceneObject* Character() const override { return character.Get(); }
    engine::SceneObject* MainCamera() const override { return mainCamera.Get(); }

    void OnCreate() override;
    // Shows the hint again when the player switches the language.
    void OnFrame() override;

    void NextQuestSetUp() override;
    // Nothing is written and the quest keeps the steps already done.
    void ResetCurrentQuest() override;
    void OnQuestProgress() override;

    static void Reflect(engine::TypeBuilder<GameManager>& type);

  private:
    void UpdateGameQuest(bool isOnGameUpdate);
    // The current quest's hint, and its progress for a quest of many pieces.
    void ShowQuestHint();
    void TeleportToQuestStart();
    int QuestCount() const { return static_cast<int>(questList.size()); }
    BaseQuest& CurrentQuestObject() const { return *questList[static_cast<std::size_t>(currentQuest_)]; }
    bool IsChapterCleared() const { return isCleared; }
    int SavedChapter() const;

    int chapterIndex = 0;
    engine::Asset<ChapterInforSO> chapterInfor_;
    engine::Ref<ChapterController> chapterController;
    std::vector<engine::Ref<BaseQuest>> questList;

    int currentChapter_ = 0;
    int currentQuest_ = 0;
    bool isCleared = false;
    LanguageWatch language_;
};
