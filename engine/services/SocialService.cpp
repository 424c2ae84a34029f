#include "engine/services/SocialService.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void SocialService::Initialize(InitCompleteCallback onInitComplete, HideGameCallback onHideGame) {
    initializing_ = true;
    std::size_t slot = hideGameCallbacks_.size();
    hideGameCallbacks_.push_back(HideGameCallback{});
    // The hide-game callback only counts from its own init complete on, so a change queued
    // before that cannot reach a caller that has not heard it is ready.
    callbacks_.Post([this, slot, onInitComplete = std::move(onInitComplete),
                     onHideGame = std::move(onHideGame)]() mutable {
        initialized_ = true;
        hideGameCallbacks_[slot] = std::move(onHideGame);
        log::Info("social: initialised");
        if (onInitComplete) onInitComplete();
    });
}

void SocialService::OpenOverlay() {
    if (!initializing_) {
        log::Error("social: overlay refused, the service is not initialised");
        return;
    }
    if (overlayOpen_) return;
    overlayOpen_ = true;
    PostGameShown(false);
}

void SocialService::CloseOverlay() {
    if (!overlayOpen_) return;
    overlayOpen_ = false;
    PostGameShown(true);
}

void SocialService::PostGameShown(bool gameShown) {
    callbacks_.Post([this, gameShown] {
        // A snapshot, so a callback that initialises again does not disturb this delivery.
        auto listeners = hideGameCallbacks_;
        for (auto& listener : listeners) {
            if (listener) listener(gameShown);
        }
    });
}

void SocialService::Update() {
    callbacks_.Drain();
}

}  // namespace engine
