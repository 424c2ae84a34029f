#pragma once
// The screen a world is shown on, in pixels. The platform sets it when the window opens or
// changes; a headless run keeps the 1920x1080 default. Pointer input arrives in pointer units:
// the screen mapped onto 1920x1080, origin bottom left.
//
// A phone's notch or rounded corners take the edges of some screens: the platform reports
// them as safe-area insets, which canvases that fit the safe area keep their widgets clear of.
// The game's own overlays (a banner advert along an edge) take more of an edge: the overlay
// reports that as overlay insets, inside the safe area, and the other canvases keep clear of it.

#include "engine/core/Math.h"

namespace engine {

// Screen pixels at each edge that the game's widgets must keep clear of.
struct ScreenInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

class Screen {
  public:
    static constexpr Vec2 kDefaultSize{1920, 1080};
    // The space pointer events and the automation driver use.
    static constexpr Vec2 kPointerSpace{1920, 1080};

    // A size that is not positive is refused with an error.
    void SetSize(Vec2 pixels);
    Vec2 Size() const { return size_; }
    // Negative or non-finite insets read as 0; insets that would leave no room on the screen
    // are ignored with an error.
    void SetSafeAreaInsets(ScreenInsets insets);
    ScreenInsets SafeAreaInsets() const { return safeArea_; }
    // Pixels at each edge, inside the safe area, that an overlay covers; negative or
    // non-finite insets read as 0.
    void SetOverlayInsets(ScreenInsets insets);
    ScreenInsets OverlayInsets() const { return overlay_; }
    // A window position in pixels, origin top left as windowing systems report it, in
    // pointer units: what the platform queues as a PointerEvent.
    Vec2 WindowPixelsToPointer(Vec2 pixels) const;

  private:
    Vec2 size_ = kDefaultSize;
    ScreenInsets safeArea_;
    ScreenInsets overlay_;
};

}  // namespace engine
