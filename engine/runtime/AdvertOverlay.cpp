#include "engine/runtime/AdvertOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/services/BannerLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

RectTransform& Stretch(SceneObject& object) {
    RectTransform* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    return *rect;
}

RectTransform& Pin(SceneObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return *rect;
}

Label& AddLabel(SceneObject& object, std::string text) {
    Label* label = object.AddComponent<Label>();
    label->text = std::move(text);
    label->color = {1, 1, 1, 1};
    // Text on the advert must not hide the picture's taps from whatever handles them above.
    label->raycastTarget = false;
    return *label;
}

void SetActiveIfChanged(const ObjectRef& object, bool active) {
    if (SceneObject* o = object.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}

}  // namespace

AdvertOverlay::AdvertOverlay(World& world, AdMediation& ads) : ads_(ads) {
    SceneObject& root = world.CreateObject(kRootName, nullptr, &world.PersistentScene());
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->clearOverlays = false;
    root_ = &root;

    // The banner comes first so a full-screen advert draws over it.
    SceneObject& banner = world.CreateObject("Banner", &root);
    Pin(banner, {0.5f, 0}, {0.5f, 0}, {0, 0}, {Canvas::kReferenceResolution.x, 50});
    banner.AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 1};
    AddLabel(world.CreateObject("Text", &banner), "Advertisement");
    Stretch(*banner.Children().back());
    banner.SetActive(false);
    banner_ = &banner;

    // A picture over the whole screen: it is the top-most graphic everywhere, so every tap
    // that misses the close button ends on it and goes nowhere.
    SceneObject& advert = world.CreateObject("Advert", &root);
    Stretch(advert);
    advert.AddComponent<Image>()->color = {0, 0, 0, 0.95f};

    SceneObject& progress = world.CreateObject("Progress", &advert);
    Pin(progress, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 80});
    progress_ = &AddLabel(progress, "");

    SceneObject& close = world.CreateObject("Close", &advert);
    Pin(close, {1, 1}, {1, 1}, {-40, -40}, {120, 120});
    // A white close mark on a dark square that stands out of any advert; the square, not the
    // mark, takes the tap, so a thumb anywhere on it closes.
    close.AddComponent<Image>()->color = {0.15f, 0.15f, 0.15f, 1};
    AddLabel(world.CreateObject("Text", &close), "X").fontSize = 72;
    Stretch(*close.Children().back());
    // The service ignores (and logs) a close when nothing is showing, so a late tap is harmless.
    AdMediation* service = &ads_;
    close.AddComponent<Button>()->AddListener([service] { service->CloseAdvert(); });

    advert.SetActive(false);
    advert_ = &advert;
}

std::string AdvertOverlay::ProgressText(const AdvertView& advert) {
    if (advert.playedToEnd) return advert.kind == AdvertKind::Rewarded ? "Reward earned - close" : "Close";
    // The clock sums frame times in floats; a hair of slack keeps whole seconds from showing
    // one second too many.
    float left = std::max(0.0f, advert.lengthSeconds - advert.elapsedSeconds - 1e-3f);
    return fmt::format("{} {}s", advert.kind == AdvertKind::Rewarded ? "Reward in" : "Advert ends in",
                       static_cast<int>(std::ceil(left)));
}

void AdvertOverlay::PlaceBanner(const BannerView& banner) {
    SceneObject* object = banner_.Get();
    if (!object) return;
    RectTransform* rect = object->GetComponent<RectTransform>();
    Canvas* canvas = root_ ? root_->GetComponent<Canvas>() : nullptr;
    if (!rect || !canvas) return;
    Vec2 screen = canvas->Rect().size;
    Vec2 extent = BannerExtent(banner.size, screen);
    float edge = banner.position == BannerPosition::Top ? 1.0f : 0.0f;
    rect->anchorMin = rect->anchorMax = {0.5f, edge};
    rect->pivot = {0.5f, edge};
    rect->sizeDelta = extent;
    // The game's canvases keep their widgets off the banner.
    const float pixels = extent.y * canvas->ScaleFactor();
    object->GetWorld().GetScreen().SetOverlayInsets(banner.position == BannerPosition::Top
                                                        ? ScreenInsets{0, 0, 0, pixels}
                                                        : ScreenInsets{0, pixels, 0, 0});
}

void AdvertOverlay::Sync() {
    BannerView banner = ads_.Banner();
    if (banner.displayed) {
        PlaceBanner(banner);
    } else if (SceneObject* object = banner_.Get()) {
        object->GetWorld().GetScreen().SetOverlayInsets({});
    }
    SetActiveIfChanged(banner_, banner.displayed);

    const AdvertView& advert = ads_.CurrentAdvert();
    SetActiveIfChanged(advert_, advert.IsShowing());
    if (!advert.IsShowing()) return;
    if (Label* label = progress_.Get()) label->text = ProgressText(advert);
}

}  // namespace engine
