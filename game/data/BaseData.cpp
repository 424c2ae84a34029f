/*
 * Loads and saves a record as JSON text under its preference key. Init fills an empty key with
 * defaults, reads the text into the fields, then gives CheckAppendData its turn. Save turns the
 * fields back into text, merges it with the stored text when StoredMerge names a rule, and raises
 * OnSaved. A derived class must set prefString before BaseData::Init runs.
 */
#include "game/data/BaseData.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/RecordSerializer.h"
#include "game/core/TypeRegistration.h"

namespace {

struct SavedDataEvents {
    engine::Event<const std::string&> onSaved;
};

}  // namespace

engine::Event<const std::string&>& BaseData::OnSaved(engine::World& world) {
    return world.State<SavedDataEvents>().onSaved;
}

void BaseData::Init() {
    // PlayerData and SettingData save inside ResetData, so the load below finds their defaults as
    // text.
    if (GetWorld().Service<engine::PrefStore>().GetString(prefString).empty()) ResetData();
    std::string error;
    if (!Load(error)) {
        ResetData();
        engine::log::Error("Loading {} from the preference store failed, using the defaults", prefString);
        engine::log::Error("Error : {}", error);
    }
    CheckAppendData();
}

bool BaseData::Load(std::string& error) {
    const std::string text = GetWorld().Service<engine::PrefStore>().GetString(prefString);
    return engine::records::FromJson(*Type(), static_cast<engine::Component*>(this), text, error);
}

void BaseData::Save() {
    engine::PrefStore& store = GetWorld().Service<engine::PrefStore>();
    std::string mine = engine::records::ToJson(*Type(), static_cast<const engine::Component*>(this));
    if (MergeRule merge = StoredMerge()) {
        // The lambda copies merge and mine because it may run after Save has returned.
        engine::PrefWriteResult result = store.UpdateString(
            prefString,
            [merge, mine](const std::optional<std::string>& stored) { return merge(mine, stored); });
        // A refused write changed nothing stored; the record keeps what this game has.
        if (result.written || result.kept) TakeMergedText(store, mine);
    } else {
        store.SetString(prefString, mine);
    }
    OnSaved(GetWorld()).Raise(prefString);
}

void BaseData::TakeMergedText(const engine::PrefStore& store, const std::string& mine) {
    const std::string merged = store.GetString(prefString);
    // Equal text means the merge added nothing, so the fields already match the store.
    if (merged == mine) return;
    std::string error;
    if (!engine::records::FromJson(*Type(), static_cast<engine::Component*>(this), merged, error))
        engine::log::Error("The merged {} cannot be read back: {}", prefString, error);
}

void BaseData::Reflect(engine::TypeBuilder<BaseData>& type) {
    type.Base<engine::Component>()
        .Operation("Init", &BaseData::Init)
        .Operation("ResetData", &BaseData::ResetData);
}

CLASPRIG_GAME_TYPE(BaseData);
