#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

RectTransform::Layout ScreenLayout(const Screen& display) {
    Vec2 screen = display.Size();
    // A widget under no canvas is laid out as a default canvas would lay it out.
    float scale =
        std::sqrt(screen.x / Canvas::kReferenceResolution.x * screen.y / Canvas::kReferenceResolution.y);
    return {{{0, 0}, {screen.x / scale, screen.y / scale}}, {1, 1}, {0, 0}};
}

// The object of the outermost canvas at or above `object`, or nullptr.
const SceneObject* OutermostCanvasObject(const SceneObject& object) {
    const SceneObject* top = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) top = o;
    }
    return top;
}

// The layout of `object`, where `top` is the outermost canvas above it (objects above that
// canvas take no part) or nullptr for the bare screen.
RectTransform::Layout LayoutBelow(const SceneObject& object, const SceneObject* top) {
    if (&object == top) return {top->GetComponent<Canvas>()->Rect(), {1, 1}, {0, 0}};
    RectTransform::Layout parent =
        object.Parent() ? LayoutBelow(*object.Parent(), top) : ScreenLayout(object.GetWorld().GetScreen());
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->Place(parent);
    return parent;
}

}  // namespace

UiRect RectTransform::Layout::ToCanvas() const {
    Vec2 a{rect.min.x * scale.x + offset.x, rect.min.y * scale.y + offset.y};
    Vec2 b{rect.Max().x * scale.x + offset.x, rect.Max().y * scale.y + offset.y};
    // A negative scale mirrors the rectangle; it still covers the same ground.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
}

RectTransform::Layout RectTransform::LayoutOf(const SceneObject& object) {
    return LayoutBelow(object, OutermostCanvasObject(object));
}

RectTransform::Layout RectTransform::ParentLayoutOf(const SceneObject& object) {
    const SceneObject* top = OutermostCanvasObject(object);
    if (&object == top || !object.Parent()) return ScreenLayout(object.GetWorld().GetScreen());
    return LayoutBelow(*object.Parent(), top);
}

RectTransform::Layout RectTransform::Place(const Layout& parent) const {
    const UiRect& p = parent.rect;
    Vec2 anchorLow{p.min.x + p.size.x * anchorMin.x, p.min.y + p.size.y * anchorMin.y};
    Vec2 anchorHigh{p.min.x + p.size.x * anchorMax.x, p.min.y + p.size.y * anchorMax.y};
    Vec2 span = anchorHigh - anchorLow;
    Vec2 size{std::max(0.0f, span.x + sizeDelta.x), std::max(0.0f, span.y + sizeDelta.y)};
    Vec2 pivotAt{anchorLow.x + span.x * pivot.x + anchoredPosition.x,
                 anchorLow.y + span.y * pivot.y + anchoredPosition.y};

    Layout own;
    own.rect = {{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y}, size};
    // Scale about the pivot, then through the parent's mapping.
    Vec3 s = Object().LocalScale();
    own.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    own.offset = {parent.scale.x * pivotAt.x * (1 - s.x) + parent.offset.x,
                  parent.scale.y * pivotAt.y * (1 - s.y) + parent.offset.y};
    return own;
}

UiRect RectTransform::ScreenRect() const {
    return LayoutOf(Object()).ToCanvas();
}

Vec2 RectTransform::Size() const {
    return LayoutOf(Object()).rect.size;
}

Canvas* RectTransform::RootCanvas() const {
    return Canvas::RootOf(Object());
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Base<Component>()
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace engine
