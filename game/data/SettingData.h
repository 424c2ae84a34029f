#pragma once

#include "game/data/BaseData.h"
#include "game/data/SettingType.h"

// The player's switches. Stored under "PlayerSetting" as
// {"isBGMusicAllowed":true,"isSFXAllowed":true,"isVibrateAllowed":true,"isReview":false}.
class SettingData : public BaseData {
  public:
    void Init() override;
    void ResetData() override;

    // A value outside the four names reads as allowed.
    bool Get_SettingData(SettingType type) const;
    // Always writes, also for a value outside the four names (which changes nothing).
    void Set_SettingData(SettingType type, bool isAllowed);

    static void Reflect(engine::TypeBuilder<SettingData>& type);

  private:
    bool isBGMusicAllowed = false;
    bool isSFXAllowed = false;
    bool isVibrateAllowed = false;
    bool isReview = false;
};
