#pragma once
// The drawing settings a player keeps in the preference store: "Brightness" in percent (100
// is as authored, 25..400), "Shadows" (0 turns the flashlight's shadow map off, for slow
// machines) and "MergeLevel" (0 draws every piece of the level on its own, to tell a fault of
// the merged level's drawing from one of its pieces), read when the game starts.

#include "engine/render/SceneView.h"

namespace engine {
class PrefStore;
}

namespace engine::render {

RenderSettings LoadRenderSettings(const PrefStore& prefs);

}  // namespace engine::render
