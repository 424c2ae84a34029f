#pragma once
// What the UI layer needs to draw the adverts: the banner strip, and the full-screen advert
// with its progress and close button.

#include <algorithm>

#include "engine/services/AdFormat.h"
#include "engine/services/BannerLayout.h"

namespace engine {

struct BannerView {
    bool displayed = false;  // loaded and asked to be on screen
    BannerSize size = BannerSize::Smart;
    BannerPosition position = BannerPosition::Bottom;
};

struct AdvertView {
    AdvertKind kind = AdvertKind::None;
    float elapsedSeconds = 0;  // real seconds played so far
    float lengthSeconds = 0;
    bool playedToEnd = false;   // the advert now only waits for its close button
    bool rewardEarned = false;  // a rewarded video has reported its reward

    bool IsShowing() const { return kind != AdvertKind::None; }
    float Progress() const {
        return lengthSeconds > 0 ? std::min(elapsedSeconds / lengthSeconds, 1.0f) : 1.0f;
    }
};

}  // namespace engine
