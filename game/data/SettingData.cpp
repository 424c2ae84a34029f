/*
 * Gives the four SettingType flags one read path and one write path, with a save after each write.
 * In memory the flags start as false, so the defaults a new player gets come from ResetData:
 * music, effects and vibration on, review off. Init must therefore run before anyone reads a flag.
 */
#include "game/data/SettingData.h"

#include "engine/core/Reflection.h"
#include "game/data/Constant.h"

void SettingData::Init() {
    prefString = Constant::DataKey_PlayerSetting;
    BaseData::Init();
}

void SettingData::ResetData() {
    isBGMusicAllowed = true;
    isSFXAllowed = true;
    isVibrateAllowed = true;
    isReview = false;
    // Saving here gives the load that follows in BaseData::Init a text to read on a first start.
    Save();
}

bool SettingData::Get_SettingData(SettingType type) const {
    switch (type) {
        case SettingType::BGMusic:
            return isBGMusicAllowed;
        case SettingType::SFXSound:
            return isSFXAllowed;
        case SettingType::Vibrate:
            return isVibrateAllowed;
        case SettingType::Review:
            return isReview;
    }
    // Reached only by a number cast to SettingType that matches none of its names. Without a
    // default label, a compiler can warn when a new name is left out of the switch.
    return true;
}

void SettingData::Set_SettingData(SettingType type, bool isAllowed) {
    switch (type) {
        case SettingType::BGMusic:
            isBGMusicAllowed = isAllowed;
            break;
        case SettingType::SFXSound:
            isSFXAllowed = isAllowed;
            break;
        case SettingType::Vibrate:
            isVibrateAllowed = isAllowed;
            break;
        case SettingType::Review:
            isReview = isAllowed;
            break;
    }
    Save();
}

void SettingData::Reflect(engine::TypeBuilder<SettingData>& type) {
    using engine::FieldInfo;
    constexpr std::uint32_t kStored = FieldInfo::kStored;
    type.Base<BaseData>()
        .Field("isBGMusicAllowed", &SettingData::isBGMusicAllowed, kStored)
        .Field("isSFXAllowed", &SettingData::isSFXAllowed, kStored)
        .Field("isVibrateAllowed", &SettingData::isVibrateAllowed, kStored)
        .Field("isReview", &SettingData::isReview, kStored)
        .Operation("Get_SettingData", &SettingData::Get_SettingData)
        .Operation("Set_SettingData", &SettingData::Set_SettingData);
}
