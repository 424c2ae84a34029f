/*
 * Shows one entry of the settings table in two labels and applies its change on a tap. Activation,
 * a language change and a tap all end in Show, which rereads everything from the record. Change
 * and Show both go through RowSetting first, because they use the entry and the data manager's
 * record without testing them again.
 */
#include "game/ui/settings/SettingRow.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"
#include "game/ui/Translate.h"
#include "game/ui/settings/PlayerSettingTable.h"

namespace {

// The row's setting, or null after an error line naming the row and what it lacks.
const PlayerSetting* RowSetting(const SettingRow& row) {
    const PlayerSetting* found = FindPlayerSetting(row.setting);
    if (found == nullptr)
        engine::log::Error("SettingRow on '{}': no setting is named '{}'", row.Object().Name(), row.setting);
    else if (GameDataManager::Instance == nullptr)
        engine::log::Error("SettingRow on '{}': no data manager holds the settings", row.Object().Name());
    else
        return found;
    return nullptr;
}

}  // namespace

void SettingRow::OnActivate() {
    // The answer is dropped because Show follows whatever it is.
    language_.Changed(GetWorld());
    Show();
}

void SettingRow::OnFrame() {
    if (language_.Changed(GetWorld())) Show();
}

void SettingRow::Change() {
    const PlayerSetting* found = RowSetting(*this);
    if (found == nullptr) return;
    found->change(GetWorld(), *GameDataManager::Instance->settingData);
    // Reads the value back from the record, so the label shows what was stored.
    Show();
}

void SettingRow::Show() {
    const PlayerSetting* found = RowSetting(*this);
    if (found == nullptr) return;
    if (value == nullptr || title == nullptr) {
        // With both labels unset the message names "value"; "title" is named only when value is
        // set.
        engine::log::Error("SettingRow on '{}': {} is not set", Object().Name(), value ? "title" : "value");
        return;
    }
    // The setting's name is its term in the localisation table.
    title->text = Translate(GetWorld(), setting);
    value->text = found->describe(GetWorld(), *GameDataManager::Instance->settingData);
}

void SettingRow::Reflect(engine::TypeBuilder<SettingRow>& type) {
    type.Base<engine::Component>()
        .Field("setting", &SettingRow::setting)
        .Field("title", &SettingRow::title)
        .Field("value", &SettingRow::value)
        .Operation("Change", &SettingRow::Change);
}

CLASPRIG_GAME_TYPE(SettingRow);
