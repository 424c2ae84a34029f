/*
 * Glides a scroll view towards a chosen entry a little each frame, until the player presses the
 * pointer. ScrollToTarget sets the goal and lifts an earlier cancel; OnFrame checks for a press
 * first, so a press stops the motion within that same frame.
 */
#include "game/ui/menu/UIScrollToRect.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"

namespace Korvex::Scripts::UI {

void UIScrollToRect::ScrollToTarget(engine::Ref<engine::RectTransform> target) {
    targetTrans = target;
    cancelScrollOnInput_ = false;
}

void UIScrollToRect::OnFrame() {
    if (!cancelScrollOnInput_ && GetWorld().GetInput().PrimaryPointerDown()) cancelScrollOnInput_ = true;
    ScrollStep(GetWorld().GetTime().deltaTime);
}

void UIScrollToRect::ScrollStep(float deltaTime) {
    if (cancelScrollOnInput_ || targetTrans == nullptr) return;
    if (content == nullptr || scollview == nullptr) {
        // ScrollStep runs every frame, so the flag keeps a missing reference to one error line.
        if (!reportedMissing_) {
            engine::log::Error("UIScrollToRect on '{}': content or scollview is not set; nothing scrolls",
                               Object().Name());
            reportedMissing_ = true;
        }
        return;
    }
    // Only the content's own entries have anchored positions that say where they lie in it.
    if (targetTrans->Object().Parent() != &content->Object()) return;

    const engine::Vec2 contentSize = content->sizeDelta;
    // The size is a divisor below, so an axis with no extent is skipped.
    if (scollview->vertical && contentSize.y != 0) {
        const float dy = targetTrans->anchoredPosition.y + content->anchoredPosition.y;
        // The step is a share of the remaining distance, so the motion slows as it nears the goal.
        // With dy = -200, a content height of 1000, a frame of 0.02 s and a speed of 5, the
        // normalized position changes by -0.02.
        scollview->SetVerticalNormalizedPosition(scollview->VerticalNormalizedPosition() +
                                                 dy / contentSize.y * deltaTime * scrollSpeed);
    }
    if (scollview->horizontal && contentSize.x != 0) {
        // Half the entry's width and offsetScroll shift the resting point: content at -300, an
        // entry at 450 that is 100 wide and an offset of 100 give 0, so nothing moves.
        const float dx = content->anchoredPosition.x + targetTrans->anchoredPosition.x -
                         targetTrans->sizeDelta.x * 0.5f - offsetScroll;
        scollview->SetHorizontalNormalizedPosition(scollview->HorizontalNormalizedPosition() +
                                                   dx / contentSize.x * deltaTime * scrollSpeed);
    }
}

void UIScrollToRect::Reflect(engine::TypeBuilder<UIScrollToRect>& type) {
    type.Base<engine::Component>()
        .Field("scrollSpeed", &UIScrollToRect::scrollSpeed)
        .Field("offsetScroll", &UIScrollToRect::offsetScroll)
        .Field("content", &UIScrollToRect::content)
        .Field("scollview", &UIScrollToRect::scollview)
        .Field("targetTrans", &UIScrollToRect::targetTrans);
}

}  // namespace Korvex::Scripts::UI

CLASPRIG_GAME_TYPE_NAMED(UIScrollToRect, Korvex::Scripts::UI::UIScrollToRect);
