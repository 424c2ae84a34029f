#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Korvex::Scripts::UI {

// Eases a scroll view toward one of its content's entries every frame, the correction shrinking
// with the distance, until the player touches the screen: from then on the player's finger
// owns the scrolling until the next entry is chosen.
class UIScrollToRect : public engine::Component {
  public:
    float scrollSpeed = 10;   // gain of the approach, per second
    float offsetScroll = 10;  // horizontal offset in UI units
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollView> scollview;
    engine::Ref<engine::RectTransform> targetTrans;

    void ScrollToTarget(engine::Ref<engine::RectTransform> target);
    bool IsCancelledByInput() const { return cancelScrollOnInput_; }

    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<UIScrollToRect>& type);

  private:
    void ScrollStep(float deltaTime);

    bool cancelScrollOnInput_ = false;
    bool reportedMissing_ = false;
};

}  // namespace Korvex::Scripts::UI
