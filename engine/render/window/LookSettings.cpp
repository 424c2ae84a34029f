#include "engine/render/window/LookSettings.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace engine::render {
namespace {

constexpr const char* kSensitivityKey = "LookSensitivity";
constexpr const char* kInvertKey = "LookInvertY";

// The stored integer under `key`, or nothing (logged) when it is text or out of range.
std::optional<int> StoredInt(const PrefStore& prefs, const char* key, int low, int high) {
    const std::optional<PrefEntry> entry = prefs.Get(key);
    if (!entry) return std::nullopt;
    if (entry->kind != PrefKind::Int || entry->integer < low || entry->integer > high) {
        log::Error("Preference {} must be a whole number in {}..{}, found \"{}\"; using the default", key,
                   low, high, entry->kind == PrefKind::Int ? std::to_string(entry->integer) : entry->text);
        return std::nullopt;
    }
    return static_cast<int>(entry->integer);
}

}  // namespace

LookSettings LookSettings::Load(const PrefStore& prefs) {
    LookSettings settings;
    if (auto percent = StoredInt(prefs, kSensitivityKey, kMinPercent, kMaxPercent))
        settings.sensitivity = static_cast<float>(*percent) / 100.0f;
    if (auto invert = StoredInt(prefs, kInvertKey, 0, 1)) settings.invertY = *invert == 1;
    return settings;
}

}  // namespace engine::render
