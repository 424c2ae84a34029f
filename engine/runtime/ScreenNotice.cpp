/*
 * Builds a hidden canvas with a strip and a label once, then reuses it for every message. Show
 * swaps the text, activates the root and restarts a countdown that EndFrame runs down until it
 * hides the root again. The root's active flag is the only record of whether a line is up.
 */
#include "engine/runtime/ScreenNotice.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScreenNotice::ScreenNotice(World& world) : world_(world) {
    SceneObject& root = world.CreateObject(kRootName, nullptr, &world.PersistentScene());
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->expand = true;
    root_ = &root;

    // A dark strip under the line, so it reads over any lamp of the level.
    SceneObject& strip = world.CreateObject("Strip", &root);
    auto* rect = strip.AddComponent<RectTransform>();
    // Anchors and pivot share the top centre, so the strip's top edge hangs 170 units below the
    // canvas's.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -170};
    rect->sizeDelta = {1400, 110};
    auto* backing = strip.AddComponent<Image>();
    backing->color = {0, 0, 0, 0.8f};
    backing->raycastTarget = false;

    SceneObject& line = world.CreateObject("Text", &strip);
    auto* lineRect = line.AddComponent<RectTransform>();
    lineRect->anchorMin = {0, 0};
    lineRect->anchorMax = {1, 1};
    lineRect->sizeDelta = {-40, 0};
    auto* label = line.AddComponent<Label>();
    label->color = {1, 1, 1, 1};
    label->fontSize = 32;
    label->raycastTarget = false;
    label_ = label;

    root.SetActive(false);
}

void ScreenNotice::Show(std::string text) {
    if (Label* label = label_.Get()) label->text = std::move(text);
    if (SceneObject* root = root_.Get()) root->SetActive(true);
    secondsLeft_ = kSeconds;
}

bool ScreenNotice::Showing() const {
    const SceneObject* root = root_.Get();
    return root != nullptr && root->ActiveSelf();
}

void ScreenNotice::EndFrame() {
    // Showing() has also checked that the root still exists, which the dereference below relies
    // on.
    if (!Showing()) return;
    secondsLeft_ -= world_.GetTime().unscaledDeltaTime;
    if (secondsLeft_ <= 0) root_->SetActive(false);
}

}  // namespace engine
