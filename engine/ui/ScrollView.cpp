/*
 * Converts between a normalised scroll position and the content's anchored position. Reads, writes
 * and drags all start from MeasureAxis, which compares the window and content rectangles in canvas
 * space along one axis. Nothing about the position is stored here, so a drag measures, works out a
 * new position and hands it to SetNormalized, which measures again and moves the content.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Content must exceed the window by more than this to scroll, which keeps the divisions by room
// away from zero and negative values.
constexpr float kNoRoom = 1e-3f;

float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& AxisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

UiRect ScrollView::WindowRect() const {
    if (RectTransform* window = viewport.Get()) return window->ScreenRect();
    if (auto* own = Object().GetComponent<RectTransform>()) return own->ScreenRect();
    return RectTransform::LayoutOf(Object()).ToCanvas();
}

// The span may be used only when this returns true.
bool ScrollView::MeasureAxis(int axis, Span& span) const {
    RectTransform* moved = content.Get();
    if (!moved) {
        // The flag is never cleared, so a missing content logs one error per component rather than
        // one per call.
        if (!reportedNoContent_) {
            reportedNoContent_ = true;
            log::Error("ScrollView {}: no content to scroll", Object().Path());
        }
        return false;
    }
    UiRect window = WindowRect();
    UiRect inside = moved->ScreenRect();
    span.windowMin = Axis(window.min, axis);
    span.contentMin = Axis(inside.min, axis);
    span.room = Axis(inside.size, axis) - Axis(window.size, axis);
    return span.room > kNoRoom;
}

float ScrollView::Normalized(int axis) const {
    Span span;
    if (!MeasureAxis(axis, span)) return 0;
    // With the window at 100, the content at 40 and room 240 this gives 60 / 240 = 0.25. It is not
    // clamped, so content moved past an edge reads outside 0..1.
    return (span.windowMin - span.contentMin) / span.room;
}

void ScrollView::SetNormalized(int axis, float position) {
    Span span;
    if (!MeasureAxis(axis, span)) return;
    float wanted = position >= 0 ? std::min(position, 1.0f) : 0.0f;  // NaN lands on 0 too
    float shift = (span.windowMin - wanted * span.room) - span.contentMin;
    // The anchored position lives in the parent's layout space, which may be scaled.
    float parentScale = Axis(RectTransform::ParentLayoutOf(content->Object()).scale, axis);
    // A parent scaled to almost nothing would turn the division below into a huge or infinite
    // jump.
    if (std::fabs(parentScale) < 1e-6f) return;
    AxisOf(content->anchoredPosition, axis) += shift / parentScale;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollView::OnDrag(const DragEvent& drag) {
    Canvas* canvas = Canvas::RootOf(Object());
    Vec2 delta = canvas ? canvas->PointerToCanvas(drag.delta) : drag.delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        Span span;
        if (!MeasureAxis(axis, span)) continue;
        // The content follows the finger, so the window moves the other way.
        float now = (span.windowMin - span.contentMin) / span.room;
        // With room 240, a drag of +24 takes 0.25 to 0.15, which moves the content by +24;
        // SetNormalized clamps at the edges.
        SetNormalized(axis, now - Axis(delta, axis) / span.room);
    }
}

void ScrollView::Reflect(TypeBuilder<ScrollView>& type) {
    type.Base<Component>()
        .Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Property("horizontalNormalizedPosition", &ScrollView::HorizontalNormalizedPosition,
                  &ScrollView::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollView::VerticalNormalizedPosition,
                  &ScrollView::SetVerticalNormalizedPosition)
        .Property("normalizedPosition", &ScrollView::NormalizedPosition, &ScrollView::SetNormalizedPosition);
}

}  // namespace engine
