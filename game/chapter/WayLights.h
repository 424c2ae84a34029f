#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/Light.h"
#include "game/chapter/LitSign.h"

// Light leads the player on: the lamps of the current quest's area burn brighter than the
// designer set them and its signs shine; those of areas whose quests are cleared burn lower and
// their signs go dark, so the way back is darker than the way on. It follows the chapter's
// current quest as it changes, a resume included. It only ever scales the lamps' intensity: a
// lamp put out (a lights failure) stays out and comes back at the brightness its area has then.
class WayLights : public engine::Component {
  public:
    // One area per quest, in quest order: the object whose lamps (and their children's) light
    // that quest's place. Two quests may share an area; the brightest rank wins.
    std::vector<engine::ObjectRef> areas;
    // One per quest, in quest order: the hub the way to that quest's area leads through, or none.
    // A hub's lamps stand for those quests as well as its own, so a hall crossed again and again
    // keeps its light while a way still leads through it; its signs keep to its own quest.
    std::vector<engine::ObjectRef> ways;
    float goalBrightness = 1.5f;     // times the designed intensity: the current quest's area
    float clearedBrightness = 0.3f;  // times the designed intensity: the areas behind the player

    void OnFirstFrame() override;
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<WayLights>& type);

  private:
    // How an area stands to the quest being played.
    enum class Rank { Cleared, Ahead, Goal };
    struct Lamp {
        explicit Lamp(engine::Light* of) : light(of), designed(of->intensity) {}
        engine::Light* Of() const { return light.Get(); }
        engine::Ref<engine::Light> light;
        float designed = 0;               // the intensity the scene gave it
        std::vector<std::size_t> quests;  // the quests whose area or way it lights
    };
    struct Sign {
        explicit Sign(LitSign* of) : sign(of) {}
        LitSign* Of() const { return sign.Get(); }
        engine::Ref<LitSign> sign;
        std::vector<std::size_t> quests;  // the quests whose area it stands in
    };

    // The brightest rank among the quests a lamp or sign stands for.
    static Rank BestRank(const std::vector<std::size_t>& quests, int currentQuest);
    float BrightnessOf(Rank rank) const;
    void Collect();
    // Adds each hub's lamps to the quests whose way leads through it.
    void CollectWays();
    void Lead(int currentQuest);

    std::vector<Lamp> lamps_;
    std::vector<Sign> signs_;
    int ledQuest_ = -1;
};
