#pragma once
// A window onto content larger than itself (a list of chapters). A drag moves the content
// with the finger, stopping at the content's edges. The normalised position says where the
// window is along each axis that scrolls: 0 shows the content's left (bottom) edge, 1 its
// right (top) edge. It is read from where the content is, so code that moves the content's
// anchored position directly sees the new value at once.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollView : public Component, public IDragHandler {
  public:
    Ref<RectTransform> content;
    // The visible window; this object's own rectangle when left empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    // 0 when the content fits the window along that axis (there is nowhere to scroll).
    float HorizontalNormalizedPosition() const { return Normalized(0); }
    float VerticalNormalizedPosition() const { return Normalized(1); }
    Vec2 NormalizedPosition() const { return {Normalized(0), Normalized(1)}; }
    // Clamped to 0..1; moves the content's anchored position.
    void SetHorizontalNormalizedPosition(float position) { SetNormalized(0, position); }
    void SetVerticalNormalizedPosition(float position) { SetNormalized(1, position); }
    void SetNormalizedPosition(Vec2 position);

    void OnDrag(const DragEvent& drag) override;

    static void Reflect(TypeBuilder<ScrollView>& type);

  private:
    struct Span {
        float windowMin = 0;
        float contentMin = 0;
        float room = 0;  // how far the content can move along the axis
    };
    bool MeasureAxis(int axis, Span& span) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float position);
    UiRect WindowRect() const;

    mutable bool reportedNoContent_ = false;
};

}  // namespace engine
