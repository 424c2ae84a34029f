#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

// What the rating prompt remembers for the rest of a run: a player who closed it ("Later") is
// not asked again until the game starts anew.
struct RatingPromptSession {
    bool putOff = false;
};

// The menu's rating prompt. A high rating sends the player to the game's store page, a low one
// gets a short thank-you; either way the prompt is not offered again.
class RatePanel : public engine::Component {
  public:
    engine::ObjectRef goThanks;
    std::vector<engine::Ref<engine::Image>> stars;  // from the first star
    int minStarToOpenStore = 4;
    std::vector<engine::Asset<engine::Sprite>> sprites;  // 0: empty star, 1: filled star

    // Bound to the star buttons, each passing its star count.
    void OnClick(int star);
    void Rate(int rateStar);
    // Also puts the prompt off for the rest of the run.
    void Close();

    int RateStar() const { return rateStar_; }
    // The game's own page in the platform's store.
    static std::string StoreLink();

    static void Reflect(engine::TypeBuilder<RatePanel>& type);

  private:
    void LaunchRateGame();
    engine::Sequence CoClose();

    int rateStar_ = 5;
};
