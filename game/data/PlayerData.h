#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/data/BaseData.h"
#include "game/data/ItemData.h"

// The player's progress: where play stands, which chapters are cleared, the free items held.
// Stored under "PlayerData" as
// {"currentChapter":0,"currentQuest":0,"isRatedGame":false,"playTimes":0,"chapCleared":[],"itemCollected":[]}.
class PlayerData : public BaseData {
  public:
    std::int32_t currentChapter = 0;  // the chapter reached (0 = the first)
    std::int32_t currentQuest = 0;    // the next unfinished quest of currentChapter
    bool isRatedGame = false;
    std::int32_t playTimes = 0;             // chapter starts from the menu
    std::vector<std::int32_t> chapCleared;  // ascending, no duplicates
    std::vector<ItemData> itemCollected;    // in order of first collection, one entry per id

    void Init() override;
    void ResetData() override;

    // The count reaches the store with the record's next write.
    void InCreasePlayTimes();
    void MarkRatedGame();
    // Adds to an item's count unless it has reached Constant::MAX_ITEM_COUNT; always writes.
    void CollectItem(int itemId, int quantity);

    std::pair<int, int> Get_CurrentPlayerData() const;
    void Set_CurrentPlayerData(int chapterToSave, int questToSave);
    // The live list, not a copy.
    std::vector<std::int32_t>& Get_AllClearedChapter();
    // Writes only when the chapter was not cleared yet.
    void Set_ChapterCleared(int clearedChapterIndex);

    static void Reflect(engine::TypeBuilder<PlayerData>& type);

  protected:
    // Another game's progress on the same store is kept (see ProgressMerge.h).
    MergeRule StoredMerge() const override;
};
