#include "game/chapter/WayLights.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/chapter/GameManager.h"
#include "game/core/TypeRegistration.h"

void WayLights::OnFirstFrame() {
    CollectLamps();
}

void WayLights::OnFrame() {
    const int current = GameManager::Instance != nullptr ? GameManager::Instance->CurrentQuest() : -1;
    if (current != ledQuest_) Lead(current);
}

WayLights::Rank WayLights::RankOf(std::size_t area, int currentQuest) {
    const int quest = static_cast<int>(area);
    if (quest == currentQuest) return Rank::Goal;
    return quest < currentQuest ? Rank::Cleared : Rank::Ahead;
}

float WayLights::BrightnessOf(Rank rank) const {
    switch (rank) {
        case Rank::Goal:
            return goalBrightness;
        case Rank::Cleared:
            return clearedBrightness;
        case Rank::Ahead:
            break;
    }
    return 1;
}

void WayLights::CollectLamps() {
    lamps_.clear();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i] == nullptr) {
            engine::log::Error("WayLights on {}: area {} is not set; its lamps keep their light",
                               Object().Path(), i);
            continue;
        }
        std::vector<engine::Light*> lights;
        areas[i]->GetComponentsInChildren(lights);
        for (engine::Light* light : lights) {
            auto known = std::find_if(lamps_.begin(), lamps_.end(),
                                      [light](const Lamp& lamp) { return lamp.light.Get() == light; });
            if (known == lamps_.end()) known = lamps_.insert(lamps_.end(), {light, light->intensity, {}});
            known->inAreas.push_back(i);
        }
    }
}

void WayLights::Lead(int currentQuest) {
    ledQuest_ = currentQuest;
    for (Lamp& lamp : lamps_) {
        if (lamp.light == nullptr) continue;
        Rank best = Rank::Cleared;
        for (std::size_t area : lamp.inAreas)
            best = std::max(best, RankOf(area, currentQuest));
        lamp.light->intensity = lamp.designed * BrightnessOf(best);
    }
}

void WayLights::Reflect(engine::TypeBuilder<WayLights>& type) {
    type.Base<engine::Component>()
        .Field("areas", &WayLights::areas)
        .Field("goalBrightness", &WayLights::goalBrightness)
        .Field("clearedBrightness", &WayLights::clearedBrightness);
}

CLASPRIG_GAME_TYPE(WayLights);
