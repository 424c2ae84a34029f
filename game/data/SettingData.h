#pragma once

#include "game/data/BaseData.h"
#include "game/data/SettingType.h"

#include <string>

// The player's switches. Stored under "PlayerSetting" as
// {"isBGMusicAllowed":true,"isSFXAllowed":true,"isVibrateAllowed":true,"isReview":false,
//  "isCaptionsOn":false,"isColourSymbolsOn":false,"language":""}; a text stored before the
// last three existed keeps their defaults. How the view turns and how the level is drawn stay
// where the window keeps them ("LookSensitivity", "LookInvertY", "Brightness", "Shadows"), so
// the settings panel changes those keys in place.
class SettingData : public BaseData {
  public:
    void Init() override;
    void ResetData() override;

    // A value outside the four names reads as allowed.
    bool Get_SettingData(SettingType type) const;
    // Always writes, also for a value outside the four names (which changes nothing).
    void Set_SettingData(SettingType type, bool isAllowed);

    // Captions of the sound cues, and a symbol beside every colour of a colour code.
    bool CaptionsOn() const { return isCaptionsOn; }
    void SetCaptionsOn(bool on);
    bool ColourSymbolsOn() const { return isColourSymbolsOn; }
    void SetColourSymbolsOn(bool on);
    // A language code of the localisation table; empty follows the system's language.
    const std::string& Language() const { return language; }
    void SetLanguage(const std::string& languageCode);

    // Percent, in the window's ranges: look 10..500, brightness 25..400.
    int LookSensitivityPercent() const;
    void SetLookSensitivityPercent(int percent);
    bool InvertLook() const;
    void SetInvertLook(bool invert);
    int BrightnessPercent() const;
    void SetBrightnessPercent(int percent);
    bool ShadowsOn() const;
    void SetShadowsOn(bool on);

    static void Reflect(engine::TypeBuilder<SettingData>& type);

  private:
    // The view and drawing settings as stored, into the drawing settings of the next frame
    // and the look of the next input.
    void ShowInView() const;

    bool isBGMusicAllowed = false;
    bool isSFXAllowed = false;
    bool isVibrateAllowed = false;
    bool isReview = false;
    bool isCaptionsOn = false;
    bool isColourSymbolsOn = false;
    std::string language;
};
