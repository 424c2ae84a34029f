/*
 * Holds a constant table that pairs each setting's name with two functions, one that words the
 * current value and one that applies a tap. A caller finds an entry by name and passes in the
 * world and the settings record, so the table keeps no state of its own. The music, sound and
 * vibration switches go through the sound manager when there is one, and the other entries write
 * to the record directly. A language change also reaches the localisation table, so the texts and
 * the record move together.
 */
#include "game/ui/settings/PlayerSettingTable.h"

#include <array>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/audio/SoundManager.h"
#include "game/data/SettingData.h"
#include "game/ui/Translate.h"

namespace {

// The highest value is a whole number of steps above the lowest, so tapping visits 50, 75, 100 and
// so on up to exactly 200 before it wraps.
constexpr int kLookStep = 25, kLookLowest = 50, kLookHighest = 200;
constexpr int kBrightnessStep = 25, kBrightnessLowest = 50, kBrightnessHighest = 200;

std::string OnOff(const engine::World& world, bool on) {
    return Translate(world, on ? "on" : "off");
}
std::string Percent(int percent) {
    return std::to_string(percent) + "%";
}

int NextStep(int value, int step, int lowest, int highest) {
    // The sum is tested before it is used, so the highest value itself is still reached: 175 gives
    // 200, then 200 would give 225 and goes to 50 instead.
    return value + step > highest ? lowest : value + step;
}

// The sound manager keeps copies of the three switches and applies them at once (music starts
// or stops); without one (a level opened on its own) only the record changes.
void Switch(SettingData& settings, SettingType type) {
    // The new state is the opposite of what the record holds, whichever branch then stores it.
    const bool on = !settings.Get_SettingData(type);
    if (SoundManager::Instance != nullptr)
        SoundManager::Instance->SaveSettingData(type, on);
    else
        settings.Set_SettingData(type, on);
}

void NextLanguage(engine::World& world, SettingData& settings) {
    auto* table = world.TryService<engine::LocalizationTable>();
    // Without a table the list is empty, the loop below does not run, and the tap stores the empty
    // name.
    const std::vector<std::string> languages = table ? table->Languages() : std::vector<std::string>{};
    std::string next;  // after the last (or from an unknown one), back to the system's
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // An empty stored name means the system's language is followed, so the next stop is the
        // first column. Testing it inside the loop means front() is reached only when the list has
        // an entry.
        if (settings.Language().empty()) {
            next = languages.front();
            break;
        }
        if (languages[i] == settings.Language()) {
            // With columns A, B and C, a stored A gives B, while C leaves next empty and so
            // returns to the system's language.
            if (i + 1 < languages.size()) next = languages[i + 1];
            break;
        }
    }
    settings.SetLanguage(next);
    // The record keeps the empty name, so the choice stays "follow the system", but the table is
    // given the actual language that this means now.
    if (table) table->SetLanguage(next.empty() ? engine::LocalizationTable::SystemLanguage() : next);
}

// The array takes its size from the entries, so adding one needs no count changed. The lambdas
// must capture nothing, since they are stored as plain function pointers. SettingRow also uses the
// name as a localisation term, so renaming an entry affects both the rows that give it and its
// translation.
const std::array kSettings{
    PlayerSetting{"music",
                  [](const engine::World& w, const SettingData& s) {
                      return OnOff(w, s.Get_SettingData(SettingType::BGMusic));
                  },
                  [](engine::World&, SettingData& s) { Switch(s, SettingType::BGMusic); }},
    PlayerSetting{"sound",
                  [](const engine::World& w, const SettingData& s) {
                      return OnOff(w, s.Get_SettingData(SettingType::SFXSound));
                  },
                  [](engine::World&, SettingData& s) { Switch(s, SettingType::SFXSound); }},
    PlayerSetting{"vibration",
                  [](const engine::World& w, const SettingData& s) {
                      return OnOff(w, s.Get_SettingData(SettingType::Vibrate));
                  },
                  [](engine::World&, SettingData& s) { Switch(s, SettingType::Vibrate); }},
    PlayerSetting{
        "look_sensitivity",
        [](const engine::World&, const SettingData& s) { return Percent(s.LookSensitivityPercent()); },
        [](engine::World&, SettingData& s) {
            s.SetLookSensitivityPercent(
                NextStep(s.LookSensitivityPercent(), kLookStep, kLookLowest, kLookHighest));
        }},
    PlayerSetting{"invert_look",
                  [](const engine::World& w, const SettingData& s) { return OnOff(w, s.InvertLook()); },
                  [](engine::World&, SettingData& s) { s.SetInvertLook(!s.InvertLook()); }},
    PlayerSetting{"brightness",
                  [](const engine::World&, const SettingData& s) { return Percent(s.BrightnessPercent()); },
                  [](engine::World&, SettingData& s) {
                      s.SetBrightnessPercent(NextStep(s.BrightnessPercent(), kBrightnessStep,
                                                      kBrightnessLowest, kBrightnessHighest));
                  }},
    PlayerSetting{"shadows",
                  [](const engine::World& w, const SettingData& s) { return OnOff(w, s.ShadowsOn()); },
                  [](engine::World&, SettingData& s) { s.SetShadowsOn(!s.ShadowsOn()); }},
    PlayerSetting{"captions",
                  [](const engine::World& w, const SettingData& s) { return OnOff(w, s.CaptionsOn()); },
                  [](engine::World&, SettingData& s) { s.SetCaptionsOn(!s.CaptionsOn()); }},
    PlayerSetting{"colour_symbols",
                  [](const engine::World& w, const SettingData& s) { return OnOff(w, s.ColourSymbolsOn()); },
                  [](engine::World&, SettingData& s) { s.SetColourSymbolsOn(!s.ColourSymbolsOn()); }},
    PlayerSetting{"language",
                  [](const engine::World& w, const SettingData& s) {
                      // The table shows the chosen language, so its name is in its own words.
                      const std::string name = Translate(w, "language_name");
                      return s.Language().empty() ? Translate(w, "language_system") + " (" + name + ")"
                                                  : name;
                  },
                  NextLanguage},
};

}  // namespace

// The comparison is by content and exact, including case. The pointer refers to the static table,
// so a caller may keep it and must not free it.
const PlayerSetting* FindPlayerSetting(std::string_view name) {
    for (const PlayerSetting& setting : kSettings)
        if (name == setting.name) return &setting;
    return nullptr;
}
