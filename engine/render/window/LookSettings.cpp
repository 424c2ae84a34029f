/*
 * Reads the player's look preferences over the struct's defaults, each key on its own, so a bad
 * value costs only its own setting; a stored 150 becomes a sensitivity of 1.5.
 */
#include "engine/render/window/LookSettings.h"

#include "engine/render/window/StoredSetting.h"

namespace engine::render {

LookSettings LookSettings::Load(const PrefStore& prefs) {
    LookSettings settings;
    if (auto percent = StoredSetting(prefs, "LookSensitivity", kMinPercent, kMaxPercent))
        settings.sensitivity = static_cast<float>(*percent) / 100.0f;
    if (auto invert = StoredSetting(prefs, "LookInvertY", 0, 1)) settings.invertY = *invert == 1;
    return settings;
}

}  // namespace engine::render
