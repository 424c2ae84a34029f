#pragma once
// The local social service. It comes up one frame after it is initialised, and tells the game
// when its overlay hides the game and when the game is back, always on the main loop.

#include <functional>
#include <vector>

#include "engine/services/MainLoopQueue.h"

namespace engine {

class SocialService {
  public:
    using InitCompleteCallback = std::function<void()>;
    using HideGameCallback = std::function<void(bool gameShown)>;

    // Each call registers its own pair of callbacks: initialising twice hears everything twice.
    // The init-complete callback runs from the next Update.
    void Initialize(InitCompleteCallback onInitComplete, HideGameCallback onHideGame);
    bool IsInitialized() const { return initialized_; }

    // The service's overlay (friends, invites) covering the game and going away again. Each
    // change reaches the hide-game callbacks as whether the game is shown.
    void OpenOverlay();
    void CloseOverlay();
    bool IsOverlayOpen() const { return overlayOpen_; }

    // Delivers queued callbacks; the engine calls it once per frame.
    void Update();

  private:
    void PostGameShown(bool gameShown);

    MainLoopQueue callbacks_;
    std::vector<HideGameCallback> hideGameCallbacks_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool overlayOpen_ = false;
};

}  // namespace engine
