#pragma once
// The drawing settings a player keeps in the preference store: "Brightness" in percent (100
// is as authored, 25..400) and "Shadows" (0 turns the flashlight's shadow map off, for slow
// machines).

#include "engine/render/SceneView.h"

namespace engine {
class PrefStore;
}

namespace engine::render {

RenderSettings LoadRenderSettings(const PrefStore& prefs);

}  // namespace engine::render
