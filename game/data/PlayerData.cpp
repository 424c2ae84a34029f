/*
 * Keeps the player's progress in memory and writes it as one record. Collected items, the current
 * position and newly cleared chapters are written at once, while the play count and the rated flag
 * wait for a later write. Saving goes through MergeProgress and may read merged text back into the
 * fields, so do not keep iterators into the lists across a Save.
 */
#include "game/data/PlayerData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"
#include "game/data/Constant.h"
#include "game/data/ProgressMerge.h"

void ItemData::Reflect(engine::TypeBuilder<ItemData>& type) {
    type.Field("id", &ItemData::id).Field("count", &ItemData::count);
}

void PlayerData::Init() {
    prefString = Constant::DataKey_PlayerData;
    BaseData::Init();
}

void PlayerData::ResetData() {
    currentChapter = 0;
    currentQuest = 0;
    isRatedGame = false;
    playTimes = 0;
    chapCleared = {};
    itemCollected = {};
    Save();
}

void PlayerData::InCreasePlayTimes() {
    ++playTimes;
}

void PlayerData::MarkRatedGame() {
    isRatedGame = true;
}

void PlayerData::CollectItem(int itemId, int quantity) {
    engine::log::Info("Collected item kinds so far: {}", itemCollected.size());
    auto held = std::find_if(itemCollected.begin(), itemCollected.end(),
                             [itemId](const ItemData& item) { return item.id == itemId; });
    // A first collection stores its whole quantity without a cap check. With the cap at 10, a held
    // 9 plus 3 becomes 12, and from then on the item takes no more.
    if (held == itemCollected.end()) {
        itemCollected.push_back(ItemData{itemId, quantity});
    } else if (held->count < Constant::MAX_ITEM_COUNT) {
        // The cap stops additions to a full count; it does not trim the sum.
        held->count += quantity;
    }
    Save();
}

std::pair<int, int> PlayerData::Get_CurrentPlayerData() const {
    return {currentChapter, currentQuest};
}

void PlayerData::Set_CurrentPlayerData(int chapterToSave, int questToSave) {
    currentChapter = chapterToSave;
    currentQuest = questToSave;
    Save();
}

// Edits made through this reference are not written until a later Save, and they must keep the
// list ascending and free of duplicates.
std::vector<std::int32_t>& PlayerData::Get_AllClearedChapter() {
    return chapCleared;
}

void PlayerData::Set_ChapterCleared(int clearedChapterIndex) {
    if (std::find(chapCleared.begin(), chapCleared.end(), clearedChapterIndex) != chapCleared.end()) return;
    chapCleared.push_back(clearedChapterIndex);
    // MergeProgress also writes this list in ascending order, so both paths agree.
    std::sort(chapCleared.begin(), chapCleared.end());
    Save();
}

BaseData::MergeRule PlayerData::StoredMerge() const {
    return MergeProgress;
}

void PlayerData::Reflect(engine::TypeBuilder<PlayerData>& type) {
    using engine::FieldInfo;
    constexpr std::uint32_t kStored = FieldInfo::kStored;
    // MergeProgress looks up chapCleared, itemCollected, playTimes and isRatedGame by these names,
    // so a rename must be made there too.
    type.Base<BaseData>()
        .Field("currentChapter", &PlayerData::currentChapter, kStored)
        .Field("currentQuest", &PlayerData::currentQuest, kStored)
        .Field("isRatedGame", &PlayerData::isRatedGame, kStored)
        .Field("playTimes", &PlayerData::playTimes, kStored)
        .Field("chapCleared", &PlayerData::chapCleared, kStored)
        .Field("itemCollected", &PlayerData::itemCollected, kStored)
        .Operation("InCreasePlayTimes", &PlayerData::InCreasePlayTimes)
        .Operation("MarkRatedGame", &PlayerData::MarkRatedGame)
        .Operation("CollectItem", &PlayerData::CollectItem)
        .Operation("Get_CurrentPlayerData", &PlayerData::Get_CurrentPlayerData)
        .Operation("Set_CurrentPlayerData", &PlayerData::Set_CurrentPlayerData)
        .Operation("Get_AllClearedChapter", &PlayerData::Get_AllClearedChapter)
        .Operation("Set_ChapterCleared", &PlayerData::Set_ChapterCleared);
}

CLASPRIG_GAME_TYPE(ItemData);
CLASPRIG_GAME_TYPE(PlayerData);
