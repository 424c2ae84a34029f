#pragma once
// The screen layer of the adverts the ad-mediation service shows: while a full-screen advert
// is up, a picture covering the whole screen with its progress and a close button; while the
// banner is displayed, a strip at its edge. It sits on its own canvas above every other one
// and survives scene loads, and whatever part of it is up takes every tap that lands there,
// so the game underneath never reacts to a tap meant for an advert.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/services/AdMediation.h"

namespace engine {

class Button;
class Label;

class AdvertOverlay final : public FrameSystem {
  public:
    // Above every canvas the game's scenes use (the loading screen draws at 100).
    static constexpr int kSortOrder = 30000;
    static constexpr const char* kRootName = "AdvertOverlay";

    // Builds the layer among the objects that survive scene loads. Add it to the world before
    // the UI event system, so a tap in the frame after an advert closed reaches the game.
    AdvertOverlay(World& world, AdMediation& ads);
    AdvertOverlay(const AdvertOverlay&) = delete;
    AdvertOverlay& operator=(const AdvertOverlay&) = delete;

    // Brought in line with the service before the frame's taps and again after the game's
    // steps, so the state a frame ends with is what is on screen.
    void BeginFrame() override { Sync(); }
    void EndFrame() override { Sync(); }
    void Sync();

    // The text of the progress label for an advert: seconds left while it plays, then the
    // invitation to close it.
    static std::string ProgressText(const AdvertView& advert);

  private:
    void PlaceBanner(const BannerView& banner);

    AdMediation& ads_;
    ObjectRef root_;
    ObjectRef advert_;
    ObjectRef banner_;
    Ref<Label> progress_;
};

}  // namespace engine
