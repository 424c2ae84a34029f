#pragma once

#include <string>

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/PersistentSingleton.h"
#include "game/data/AdsItemInforSO.h"
#include "game/data/ChapterInforSO.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingData.h"

// Owner of the saved data for the whole run. Its two records live on child objects named after
// their keys, so they survive scene loads with it; everyone else reads them through here.
class GameDataManager : public PersistentSingleton<GameDataManager> {
  public:
    // Every chapter's description, by chapter index, for the menu.
    std::vector<engine::Asset<ChapterInforSO>> chapterInfor;
    engine::Asset<AdsItemInforSO> adsItemInfor;

    engine::Ref<PlayerData> playerData;
    engine::Ref<SettingData> settingData;

    // The sound manager copies its switches from the settings in its own creation step, so
    // the records must be loaded here, on activation, before any later object is created.
    void OnActivate() override;
    void OnFirstFrame() override;

    // True while the first-play marker is absent (whatever value it holds).
    bool CheckFirstTimePlay() const;
    void SetFirstTimePlay();
    void ResetData();
    // Test set-up: chapters 0 and 1 cleared, play at chapter 2, quest 0.
    void SetDataAll();

    static void Reflect(engine::TypeBuilder<GameDataManager>& type);

  private:
    template <class Record>
    engine::Ref<Record> CreateRecord(const std::string& key);
};
