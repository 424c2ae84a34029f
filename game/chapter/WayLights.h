#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/Light.h"

// Light leads the player on: the lamps of the current quest's area burn brighter than the
// designer set them, those of areas whose quests are cleared burn lower, so the way back is
// darker than the way on. It follows the chapter's current quest as it changes, a resume
// included. It only ever scales the lamps' intensity; a lamp put out (a lights failure) stays
// out and comes back at the brightness its area has then.
class WayLights : public engine::Component {
  public:
    // One area per quest, in quest order: the object whose lamps (and their children's) light
    // that quest's place. Two quests may share an area; the brightest rank wins.
    std::vector<engine::ObjectRef> areas;
    float goalBrightness = 1.5f;     // times the designed intensity: the current quest's area
    float clearedBrightness = 0.3f;  // times the designed intensity: the areas behind the player

    void OnFirstFrame() override;
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<WayLights>& type);

  private:
    // How an area stands to the quest being played.
    enum class Rank { Cleared, Ahead, Goal };
    struct Lamp {
        engine::Ref<engine::Light> light;
        float designed = 0;                // the intensity the scene gave it
        std::vector<std::size_t> inAreas;  // indices into `areas`
    };

    static Rank RankOf(std::size_t area, int currentQuest);
    float BrightnessOf(Rank rank) const;
    void CollectLamps();
    void Lead(int currentQuest);

    std::vector<Lamp> lamps_;
    int ledQuest_ = -1;
};
