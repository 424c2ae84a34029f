/*
 * Starts from the default settings and overwrites a field only when its stored number is usable: a
 * Brightness of 150 becomes 1.5, an absent one leaves the default.
 */
#include "engine/render/window/StoredRenderSettings.h"

#include "engine/render/window/StoredSetting.h"

namespace engine::render {

RenderSettings LoadRenderSettings(const PrefStore& prefs) {
    RenderSettings settings;
    if (auto percent = StoredSetting(prefs, "Brightness", 25, 400))
        settings.brightness = static_cast<float>(*percent) / 100.0f;
    if (auto shadows = StoredSetting(prefs, "Shadows", 0, 1)) settings.shadows = *shadows == 1;
    if (auto merge = StoredSetting(prefs, "MergeLevel", 0, 1)) settings.mergeLevel = *merge == 1;
    return settings;
}

}  // namespace engine::render
