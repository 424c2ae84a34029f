#pragma once
// The root of a tree of widgets. Widgets are laid out in canvas units: the canvas is designed
// at a reference resolution (1920x1080) and scaled to its world's screen, so a layout made for
// one phone fits every other. Pointer input arrives in pointer units — the screen mapped onto
// 1920x1080, origin bottom left — and each canvas converts it to its own units; on a 1920x1080
// screen (the headless default) all three spaces coincide.
//
// A canvas inside another canvas only draws its subtree in its own sort order; the outermost
// canvas defines the units and the full-screen rectangle everything below it lays out in.
// A canvas that fits the safe area lays its widgets out inside what the screen's safe-area
// insets leave (a full-screen overlay may choose the whole screen instead).
//
// A world canvas is a panel in the level instead (a machine's screen, a sign): its object's
// pose places it, its own RectTransform's size is its rectangle in canvas units, centred on
// that RectTransform's pivot (the reference resolution when it has none), and the object's
// scale turns canvas units into metres (0.005 makes 200 units a metre). Canvas x runs along
// the object's right, y along its up; it reads the right way round from the side its forward
// points away from. Its widgets lay out in that rectangle as on a screen, but it is drawn in
// the 3D view and never takes the pointer. Only an outermost canvas can be a world canvas.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
  public:
    static constexpr Vec2 kReferenceResolution{1920, 1080};
    static constexpr Vec2 kPointerSpace = Screen::kPointerSpace;

    // Canvases with a higher sort order draw on top and take the pointer first.
    int sortOrder = 0;
    Vec2 referenceResolution = kReferenceResolution;
    // 0 scales with the screen's width, 1 with its height, in between a blend of the two
    // (taken in log space, so 0.5 treats doubling the width like doubling the height).
    float matchWidthOrHeight = 0.5f;
    // Instead of the blend above: the largest scale at which the whole reference resolution
    // fits the safe area, so the canvas grows along the screen's longer side (wider on 21:9,
    // taller on 4:3) and a widget anchored to its nearest side never leaves the screen.
    bool expand = false;
    bool fitSafeArea = true;
    // Keeps clear of what the game's overlays cover (a banner along an edge); the overlay's
    // own canvas is the one that does not.
    bool clearOverlays = true;
    bool worldSpace = false;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The rectangle the canvas lays out in, in its own units: the safe area when it fits the
    // safe area, otherwise the whole screen; a world canvas's own rectangle about its pivot.
    UiRect Rect() const;
    Vec2 PointerToCanvas(Vec2 pointer) const;
    Vec2 CanvasToPointer(Vec2 units) const;

    // The outermost canvas at or above the object (enabled or not), or nullptr.
    static Canvas* RootOf(const SceneObject& object);
    // The world's active, enabled canvases with no canvas above them, in no particular order.
    static std::vector<Canvas*> ActiveRootCanvases(const World& world);

    void OnActivate() override;
    void OnDeactivate() override;

    static void Reflect(TypeBuilder<Canvas>& type);

  private:
    Vec2 SafeReference() const;
    UiRect WorldRect() const;
    // The part of the screen the canvas lays out in, in screen pixels.
    UiRect SafePixels() const;
    Vec2 ScreenSize() const;
    mutable bool reportedBadReference_ = false;
};

}  // namespace engine
