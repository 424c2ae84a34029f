/*
 * Holds the player's options in two places. Sound, vibration, review, caption, colour symbol and
 * language choices are fields of the saved record, written whole by Save. Look sensitivity, look
 * inversion, brightness and shadows live under separate integer keys that the game window also
 * reads. Setters of the second group store the value and then call ShowInView, which copies the
 * stored values to the running view; their getters read the preference store each time.
 */
#include "game/data/SettingData.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SceneView.h"
#include "engine/render/window/LookSettings.h"
#include "engine/ui/Localization.h"
#include "game/core/TypeRegistration.h"
#include "game/data/Constant.h"

namespace {

// The window's own keys and ranges for the view and the drawing, read when it opens.
struct WindowSetting {
    const char* key;
    // Both bounds are allowed values, and fallback also answers for an absent key.
    int low, high, fallback;
};
// A percentage: ShowInView divides it by 100, so this range becomes factors from 0.1 to 5.0.
constexpr WindowSetting kLookSensitivity{"LookSensitivity", 10, 500, 100};
constexpr WindowSetting kLookInvertY{"LookInvertY", 0, 1, 0};
constexpr WindowSetting kBrightness{"Brightness", 25, 400, 100};
constexpr WindowSetting kShadows{"Shadows", 0, 1, 1};

// A stored value out of range reads as the default, as the window reads it.
int Read(const engine::World& world, const WindowSetting& setting) {
    const int value = world.Service<engine::PrefStore>().GetInt(setting.key, setting.fallback);
    // A stored 600 for look sensitivity reads as 100, not as the upper bound 500.
    return value < setting.low || value > setting.high ? setting.fallback : value;
}

void Write(const engine::World& world, const WindowSetting& setting, int value) {
    // Writing clamps instead: a request for 600 stores 500, which Read then accepts.
    world.Service<engine::PrefStore>().SetInt(setting.key, std::clamp(value, setting.low, setting.high));
}

}  // namespace

void SettingData::Init() {
    prefString = Constant::DataKey_PlayerSetting;
    // The load must come first, since it fills language. An empty code leaves the table's language
    // as it is.
    BaseData::Init();
    // A language the player chose wins over the system's from the first text drawn.
    if (auto* table = GetWorld().TryService<engine::LocalizationTable>(); table && !language.empty())
        table->SetLanguage(language);
}

// The options kept under the window's own keys are not touched here.
void SettingData::ResetData() {
    isBGMusicAllowed = true;
    isSFXAllowed = true;
    isVibrateAllowed = true;
    isReview = false;
    isCaptionsOn = false;
    isColourSymbolsOn = false;
    language.clear();
    Save();
}

void SettingData::SetCaptionsOn(bool on) {
    isCaptionsOn = on;
    Save();
}

void SettingData::SetColourSymbolsOn(bool on) {
    isColourSymbolsOn = on;
    Save();
}

// The localization table is not switched here; Init hands it the stored code on the next load.
void SettingData::SetLanguage(const std::string& languageCode) {
    language = languageCode;
    Save();
}

int SettingData::LookSensitivityPercent() const {
    return Read(GetWorld(), kLookSensitivity);
}
void SettingData::SetLookSensitivityPercent(int percent) {
    Write(GetWorld(), kLookSensitivity, percent);
    // This must follow the write, because ShowInView reads the store and not the argument, so a
    // clamped value is what gets shown.
    ShowInView();
}
bool SettingData::InvertLook() const {
    // A stored value other than 0 or 1 reads as 0, so inversion is off.
    return Read(GetWorld(), kLookInvertY) == 1;
}
void SettingData::SetInvertLook(bool invert) {
    Write(GetWorld(), kLookInvertY, invert ? 1 : 0);
    ShowInView();
}
int SettingData::BrightnessPercent() const {
    return Read(GetWorld(), kBrightness);
}
void SettingData::SetBrightnessPercent(int percent) {
    Write(GetWorld(), kBrightness, percent);
    ShowInView();
}
bool SettingData::ShadowsOn() const {
    // Here the default is 1, so a value out of range leaves shadows on.
    return Read(GetWorld(), kShadows) == 1;
}
void SettingData::SetShadowsOn(bool on) {
    Write(GetWorld(), kShadows, on ? 1 : 0);
    ShowInView();
}

void SettingData::ShowInView() const {
    // Only a game on screen draws and reads the devices; headless there is nothing to change.
    if (auto* view = GetWorld().TryService<engine::render::RenderSettings>()) {
        view->brightness = static_cast<float>(BrightnessPercent()) / 100.0f;
        view->shadows = ShadowsOn();
    }
    if (auto* look = GetWorld().TryService<engine::render::LookSettings>()) {
        look->sensitivity = static_cast<float>(LookSensitivityPercent()) / 100.0f;
        look->invertY = InvertLook();
    }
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
    // A type that matches no case above reads as allowed.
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
    // The four window options are left out of this list because they have keys of their own,
    // outside the record's JSON text.
    type.Base<BaseData>()
        .Field("isBGMusicAllowed", &SettingData::isBGMusicAllowed, kStored)
        .Field("isSFXAllowed", &SettingData::isSFXAllowed, kStored)
        .Field("isVibrateAllowed", &SettingData::isVibrateAllowed, kStored)
        .Field("isReview", &SettingData::isReview, kStored)
        .Field("isCaptionsOn", &SettingData::isCaptionsOn, kStored)
        .Field("isColourSymbolsOn", &SettingData::isColourSymbolsOn, kStored)
        .Field("language", &SettingData::language, kStored)
        .Operation("Get_SettingData", &SettingData::Get_SettingData)
        .Operation("Set_SettingData", &SettingData::Set_SettingData);
}

CLASPRIG_GAME_TYPE(SettingData);
