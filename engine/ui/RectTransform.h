#pragma once
// Where a widget sits: a rectangle placed inside its parent's rectangle by anchors, a pivot, a
// size delta and an anchored position, the way a designer pins a button to a corner or
// stretches a bar across the screen. The parent is the nearest ancestor with a RectTransform;
// the outermost canvas (Canvas.h) stands for the whole screen at the top. Objects without a
// RectTransform in between pass their parent's rectangle through.
//
// The object's local scale (x, y) scales the rectangle and everything below it about the
// pivot, so a tween that shrinks a picture also shrinks what a tap can hit.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  public:
    // Fractions of the parent's rectangle: equal anchors pin a point, different ones stretch.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle, as a fraction of its size, that sits at the anchors.
    Vec2 pivot{0.5f, 0.5f};
    // Size beyond the distance between the anchors (the plain size when the anchors meet).
    Vec2 sizeDelta{100, 100};
    // Offset of the pivot from the anchor point.
    Vec2 anchoredPosition{0, 0};

    // The laid-out rectangle in canvas units (origin bottom left), scale included.
    UiRect ScreenRect() const;
    // Width and height before scaling, as the layout gives them.
    Vec2 Size() const;
    // The canvas whose units ScreenRect is in, or nullptr when the widget sits under none
    // (it is then laid out against the default 1920x1080 screen).
    Canvas* RootCanvas() const;

    // How a rectangle's own layout space maps onto canvas units: canvas = layout * scale + offset.
    struct Layout {
        UiRect rect;  // in the parent's layout space
        Vec2 scale{1, 1};
        Vec2 offset{0, 0};
        UiRect ToCanvas() const;
    };
    // The layout of any object: its own rectangle when it has a RectTransform, the canvas when
    // it is the outermost canvas, otherwise whatever its parent passes down.
    static Layout LayoutOf(const SceneObject& object);
    // The layout of the parent this object lays out in (the screen when there is none).
    static Layout ParentLayoutOf(const SceneObject& object);

    // This rectangle placed in a parent's layout (what LayoutOf does one level at a time;
    // a walk down a whole tree passes each parent's layout on instead of recomputing it).
    Layout Place(const Layout& parent) const;

    static void Reflect(TypeBuilder<RectTransform>& type);
};

}  // namespace engine
