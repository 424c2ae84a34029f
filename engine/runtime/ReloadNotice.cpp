/*
 * Builds a hidden strip with a label once, then at the end of each frame compares the reloader's
 * failure text with the one last shown and touches the objects only when it differs. The
 * constructor adds the notice to the world's systems and the destructor takes it out again. World
 * and reloader are held by reference, so both must outlive the notice.
 */
#include "engine/runtime/ReloadNotice.h"

#include "engine/core/JsonText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kStripHeight = 220;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

ReloadNotice::ReloadNotice(World& world, const SceneReloader& reloader) : world_(world), reloader_(reloader) {
    SceneObject& root = world.CreateObject(kRootName, nullptr, &world.PersistentScene());
    root.AddComponent<Canvas>()->sortOrder = kSortOrder;

    SceneObject& strip = world.CreateObject("Strip", &root);
    RectTransform* rect = strip.AddComponent<RectTransform>();
    // Both anchors lie on the top edge and span its full width, so sizeDelta adds no width and
    // gives the height, and the pivot at y 1 hangs the strip downwards.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, kStripHeight};
    Image* background = strip.AddComponent<Image>();
    background->color = {0.45f, 0.05f, 0.05f, 0.9f};
    background->raycastTarget = false;

    SceneObject& text = world.CreateObject("Text", &strip);
    RectTransform* textRect = text.AddComponent<RectTransform>();
    textRect->anchorMin = {0, 0};
    textRect->anchorMax = {1, 1};
    textRect->sizeDelta = {-60, -30};  // a margin inside the strip
    Label* label = text.AddComponent<Label>();
    label->color = {1, 1, 1, 1};
    label->fontSize = 40;
    label->alignment = TextAnchor::UpperLeft;
    label->raycastTarget = false;
    text_ = label;

    strip.SetActive(false);
    strip_ = &strip;
    world_.AddSystem(*this);
}

ReloadNotice::~ReloadNotice() {
    world_.RemoveSystem(*this);
}

void ReloadNotice::EndFrame() {
    const std::string& failure = reloader_.Failure();
    // shown_ starts empty and the strip starts inactive, so nothing happens until a first failure.
    if (failure == shown_) return;
    shown_ = failure;
    if (Label* label = text_.Get()) label->text = ShownText(failure);
    if (SceneObject* strip = strip_.Get()) strip->SetActive(!failure.empty());
}

std::string ReloadNotice::ShownText(const std::string& failure) {
    if (failure.size() <= kShownBytes) return ValidUtf8(failure);
    std::size_t cut = kShownBytes;
    // Moves the cut back to the start of a character. If a three-byte character fills bytes 319 to
    // 321, byte 320 is a continuation byte, so the cut drops to 319 and the character is left out
    // whole.
    while (cut > 0 && IsContinuationByte(failure[cut]))
        --cut;
    return ValidUtf8(std::string_view(failure).substr(0, cut)) + "...";
}

}  // namespace engine
