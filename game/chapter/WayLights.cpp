/*
 * Turns the chapter's current quest into lamp brightness and sign faces. The first frame gathers
 * the lamps and signs under the areas and ways, each with the quest indexes it stands for. After
 * that each frame compares the current quest with the one last led, and only a change ranks every
 * entry anew and applies the result.
 */
#include "game/chapter/WayLights.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/chapter/GameManager.h"
#include "game/core/TypeRegistration.h"

namespace {

// The entry of `entries` for `target`, added when there is none: a lamp or sign inside two
// areas is one entry that knows both.
template <class Entry, class Target>
Entry& EntryFor(std::vector<Entry>& entries, Target* target) {
    // A linear search by live pointer; the returned reference holds only until the next entry is
    // added, as the vector may move.
    auto entry =
        std::find_if(entries.begin(), entries.end(), [target](const Entry& e) { return e.Of() == target; });
    if (entry != entries.end()) return *entry;
    return entries.emplace_back(target);
}

}  // namespace

void WayLights::OnFirstFrame() {
    Collect();
}

void WayLights::OnFrame() {
    // Without a manager the quest reads -1, which puts every area ahead: lamps return to their
    // designed intensity and signs to how they were hung.
    const int current = GameManager::Instance != nullptr ? GameManager::Instance->CurrentQuest() : -1;
    if (current != ledQuest_) Lead(current);
}

WayLights::Rank WayLights::BestRank(const std::vector<std::size_t>& quests, int currentQuest) {
    // std::max relies on the declaration order Cleared, Ahead, Goal. With quests {0, 3} and
    // current quest 2, quest 0 is Cleared and 3 is Ahead, so the result is Ahead.
    Rank best = Rank::Cleared;
    for (std::size_t index : quests) {
        const int quest = static_cast<int>(index);
        best = std::max(best, quest == currentQuest  ? Rank::Goal
                              : quest < currentQuest ? Rank::Cleared
                                                     : Rank::Ahead);
    }
    return best;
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

void WayLights::Collect() {
    // Each new entry takes the lamp's intensity at this moment as its designed one, so this has to
    // run before Lead scales anything.
    lamps_.clear();
    signs_.clear();
    // The index doubles as the quest number, so an unset area is skipped without shifting those
    // after it.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i] == nullptr) {
            engine::log::Error("WayLights on {}: area {} is not set; its lamps keep their light",
                               Object().Path(), i);
            continue;
        }
        std::vector<engine::Light*> lights;
        areas[i]->GetComponentsInChildren(lights);
        for (engine::Light* light : lights)
            EntryFor(lamps_, light).quests.push_back(i);
        std::vector<LitSign*> signs;
        areas[i]->GetComponentsInChildren(signs);
        for (LitSign* sign : signs)
            EntryFor(signs_, sign).quests.push_back(i);
    }
    CollectWays();
}

void WayLights::CollectWays() {
    if (ways.size() > areas.size())
        engine::log::Error("WayLights on {}: {} ways for {} areas; the ways past the last area lead nowhere",
                           Object().Path(), ways.size(), areas.size());
    // A hub that is area 0 and also the way to quest 2 gives its lamps {0, 2}: during quest 1 they
    // rank Ahead and keep full intensity instead of dimming.
    for (std::size_t i = 0; i < std::min(ways.size(), areas.size()); ++i) {
        if (ways[i] == nullptr) continue;
        std::vector<engine::Light*> lights;
        ways[i]->GetComponentsInChildren(lights);
        for (engine::Light* light : lights)
            EntryFor(lamps_, light).quests.push_back(i);
    }
}

void WayLights::Lead(int currentQuest) {
    ledQuest_ = currentQuest;
    // Scaling starts from the designed value, so changes never pile up: by default a lamp of 2.0
    // gets 3.0 as goal, then 0.6 once cleared.
    for (Lamp& lamp : lamps_)
        if (lamp.light != nullptr)
            lamp.light->intensity = lamp.designed * BrightnessOf(BestRank(lamp.quests, currentQuest));
    for (Sign& sign : signs_) {
        if (sign.sign == nullptr) continue;
        const Rank rank = BestRank(sign.quests, currentQuest);
        sign.sign->Show(rank == Rank::Ahead ? sign.sign->Designed() : rank == Rank::Goal);
    }
}

void WayLights::Reflect(engine::TypeBuilder<WayLights>& type) {
    type.Base<engine::Component>()
        .Field("areas", &WayLights::areas)
        .Field("ways", &WayLights::ways)
        .Field("goalBrightness", &WayLights::goalBrightness)
        .Field("clearedBrightness", &WayLights::clearedBrightness);
}

CLASPRIG_GAME_TYPE(WayLights);
