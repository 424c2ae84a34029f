/*
 * Creates the two saved records and gives the rest of the game access to them. On activation each
 * record is added to a child object and loaded, so both are ready before the first frame. The
 * first-play marker is a separate preference key outside both records. ResetData and SetDataAll
 * use the records directly, so they need activation to have happened first.
 */
#include "game/data/GameDataManager.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/TypeRegistration.h"
#include "game/data/Constant.h"

template <class Record>
engine::Ref<Record> GameDataManager::CreateRecord(const std::string& key) {
    engine::SceneObject& holder = GetWorld().CreateObject(key, &Object());
    Record* record = holder.AddComponent<Record>();
    // Init sets the record's key and loads it, so the caller receives a filled record.
    record->Init();
    return record;
}

void GameDataManager::OnActivate() {
    // A duplicate is already on its way out, and the records exist only once per run.
    if (Object().IsDestroyRequested() || playerData != nullptr) return;
    playerData = CreateRecord<PlayerData>(Constant::DataKey_PlayerData);
    settingData = CreateRecord<SettingData>(Constant::DataKey_PlayerSetting);
    if (Constant::IS_TEST_MODE) SetDataAll();
}

void GameDataManager::OnFirstFrame() {
    engine::Time& time = GetWorld().GetTime();
    // A 144 Hz display gives 144, while a 50 Hz one still gives 60.
    time.targetFrameRate = std::max(60, time.displayRefreshRate);
}

bool GameDataManager::CheckFirstTimePlay() const {
    return !GetWorld().Service<engine::PrefStore>().HasKey(Constant::DataKey_FirstLogin);
}

void GameDataManager::SetFirstTimePlay() {
    GetWorld().Service<engine::PrefStore>().SetInt(Constant::DataKey_FirstLogin, 1);
}

void GameDataManager::ResetData() {
    settingData->ResetData();
    playerData->ResetData();
}

// Repeating this on every test start adds no duplicates, because Set_ChapterCleared skips a
// chapter already listed.
void GameDataManager::SetDataAll() {
    playerData->Set_CurrentPlayerData(2, 0);
    playerData->Set_ChapterCleared(0);
    playerData->Set_ChapterCleared(1);
}

void GameDataManager::Reflect(engine::TypeBuilder<GameDataManager>& type) {
    type.Base<engine::Component>()
        .Field("chapterInfor", &GameDataManager::chapterInfor)
        .Field("adsItemInfor", &GameDataManager::adsItemInfor)
        .Field("playerData", &GameDataManager::playerData, 0)
        .Field("settingData", &GameDataManager::settingData, 0)
        .Operation("CheckFirstTimePlay", &GameDataManager::CheckFirstTimePlay)
        .Operation("SetFirstTimePlay", &GameDataManager::SetFirstTimePlay)
        .Operation("ResetData", &GameDataManager::ResetData)
        .Operation("SetDataAll", &GameDataManager::SetDataAll);
}

CLASPRIG_GAME_TYPE(GameDataManager);
