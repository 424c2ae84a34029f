#pragma once
// The root of a tree of widgets. Widgets are laid out in canvas units: the canvas is designed
// at a reference resolution (1920x1080) and scaled to whatever screen the game runs on, so a
// layout made for one phone fits every other. Pointer input arrives in pointer units — the
// screen mapped onto 1920x1080, origin bottom left — and each canvas converts it to its own
// units; on a 1920x1080 screen (the headless default) all three spaces coincide.
//
// A canvas inside another canvas only draws its subtree in its own sort order; the outermost
// canvas defines the units and the full-screen rectangle everything below it lays out in.
//
// A phone's notch or rounded corners take the edges of some screens: the platform reports
// them as safe-area insets, and a canvas that fits the safe area lays its widgets out inside
// what is left (a full-screen overlay may choose the whole screen instead).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Screen pixels at each edge that the game's widgets must keep clear of.
struct ScreenInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

class Canvas : public Component {
  public:
    static constexpr Vec2 kReferenceResolution{1920, 1080};
    // The space pointer events and the automation driver use.
    static constexpr Vec2 kPointerSpace{1920, 1080};

    // Canvases with a higher sort order draw on top and take the pointer first.
    int sortOrder = 0;
    Vec2 referenceResolution = kReferenceResolution;
    // 0 scales with the screen's width, 1 with its height, in between a blend of the two
    // (taken in log space, so 0.5 treats doubling the width like doubling the height).
    float matchWidthOrHeight = 0.5f;
    bool fitSafeArea = true;

    // The screen in pixels, set by the platform when the window opens or changes; a headless
    // run keeps the 1920x1080 default. A size that is not positive is refused with an error.
    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize();
    // Set by the platform with the screen size; negative or non-finite insets read as 0, and
    // insets that would leave no room are ignored with an error.
    static void SetSafeAreaInsets(ScreenInsets insets);
    static ScreenInsets SafeAreaInsets();
    // A window position in pixels, origin top left as windowing systems report it, in
    // pointer units: what the platform queues as a PointerEvent.
    static Vec2 WindowPixelsToPointer(Vec2 pixels);

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The rectangle the canvas lays out in, in its own units: the safe area when it fits the
    // safe area, otherwise the whole screen.
    UiRect Rect() const;
    Vec2 PointerToCanvas(Vec2 pointer) const;
    Vec2 CanvasToPointer(Vec2 units) const;

    // The outermost canvas at or above the object (enabled or not), or nullptr.
    static Canvas* RootOf(const SceneObject& object);
    // Active, enabled canvases with no canvas above them, in no particular order.
    static std::vector<Canvas*> ActiveRootCanvases();

    void OnActivate() override;
    void OnDeactivate() override;

    static void Reflect(TypeBuilder<Canvas>& type);

  private:
    Vec2 SafeReference() const;
    mutable bool reportedBadReference_ = false;
};

}  // namespace engine
