#pragma once
// How the mouse and the right stick turn the view, kept in the player's preference store beside
// the game's other settings: "LookSensitivity" in percent (100 is as the touch look area turns,
// 10..500) and "LookInvertY" (1 turns pushing up into looking down). A stored value outside
// those is logged and the default used.

#include "engine/core/Math.h"

namespace engine {
class PrefStore;
}

namespace engine::render {

struct LookSettings {
    static constexpr int kMinPercent = 10;
    static constexpr int kMaxPercent = 500;

    float sensitivity = 1;
    bool invertY = false;

    static LookSettings Load(const PrefStore& prefs);
    Vec2 Apply(Vec2 lookDelta) const {
        return {lookDelta.x * sensitivity, lookDelta.y * sensitivity * (invertY ? -1.0f : 1.0f)};
    }
};

}  // namespace engine::render
