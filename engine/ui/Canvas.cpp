/*
 * Turns the world's screen size, its insets and the reference resolution into a scale and a layout
 * rectangle, and maps pointer positions to canvas units and back. Insets come off in pixels first;
 * the rest is then divided by the scale. No geometry is stored, so each call follows the screen as
 * it is now. Separately, activation and deactivation maintain a per-world list of handles, from
 * which the outermost enabled canvases are picked.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Canvases register themselves with their world while active, so the event system walks only
// the UI trees instead of every object of a level.
struct ActiveCanvases {
    std::vector<SlotHandle> handles;
};

}  // namespace

Vec2 Canvas::ScreenSize() const {
    return GetWorld().GetScreen().Size();
}

// The result is positive on both axes because ScaleFactor divides by it; a NaN component fails the
// comparison and falls back too. The flag limits the error to one per canvas.
Vec2 Canvas::SafeReference() const {
    if (referenceResolution.x > 0 && referenceResolution.y > 0) return referenceResolution;
    if (!reportedBadReference_) {
        reportedBadReference_ = true;
        log::Error("Canvas {}: reference resolution {}x{} is not positive; using {}x{}", Object().Path(),
                   referenceResolution.x, referenceResolution.y, kReferenceResolution.x,
                   kReferenceResolution.y);
    }
    return kReferenceResolution;
}

float Canvas::ScaleFactor() const {
    const Vec2 screen = ScreenSize();
    Vec2 reference = SafeReference();
    // SafePixels must not call ScaleFactor, or this branch would recurse. Without insets, a
    // 2400x1080 screen against 1920x1080 gives min(1.25, 1) = 1, so Rect is 2400x1080 units.
    if (expand && !worldSpace) {
        const UiRect safe = SafePixels();
        return std::min(safe.size.x / reference.x, safe.size.y / reference.y);
    }
    // std::clamp would let NaN through, so a non-finite setting becomes an even blend first.
    float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.5f, 0.0f, 1.0f);
    float byWidth = std::log2(screen.x / reference.x);
    float byHeight = std::log2(screen.y / reference.y);
    // At match 0.5, a 3840x1080 screen against 1920x1080 blends the logs 1 and 0 to 0.5, a scale
    // of about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

UiRect Canvas::WorldRect() const {
    const auto* own = Object().GetComponent<RectTransform>();
    Vec2 size = own ? own->sizeDelta : SafeReference();
    Vec2 pivot = own ? own->pivot : Vec2{0.5f, 0.5f};
    // Puts the pivot at (0, 0): size 200x100 with pivot (0.5, 0) gives min (-100, 0).
    return {{-size.x * pivot.x, -size.y * pivot.y}, size};
}

UiRect Canvas::SafePixels() const {
    const Vec2 screen = ScreenSize();
    const Screen& on = GetWorld().GetScreen();
    ScreenInsets in = fitSafeArea ? on.SafeAreaInsets() : ScreenInsets{};
    if (clearOverlays && !worldSpace) {
        const ScreenInsets overlay = on.OverlayInsets();
        in = {in.left + overlay.left, in.bottom + overlay.bottom, in.right + overlay.right,
              in.top + overlay.top};
    }
    // Insets checked against an older, larger screen may not fit a smaller one.
    float width = std::max(screen.x - in.left - in.right, 1.0f);
    // At least one pixel each way keeps an expanding canvas's scale above zero, which Rect and
    // PointerToCanvas divide by.
    float height = std::max(screen.y - in.bottom - in.top, 1.0f);
    return {{in.left, in.bottom}, {width, height}};
}

UiRect Canvas::Rect() const {
    if (worldSpace) return WorldRect();
    const float scale = ScaleFactor();
    const UiRect safe = SafePixels();
    // The minimum keeps the inset offset from the screen's corner, so it shares its origin with
    // PointerToCanvas results.
    return {{safe.min.x / scale, safe.min.y / scale}, {safe.size.x / scale, safe.size.y / scale}};
}

Vec2 Canvas::PointerToCanvas(Vec2 pointer) const {
    const Vec2 screen = ScreenSize();
    float scale = ScaleFactor();
    // Goes through pixels: on a 3840x2160 screen at scale 2, pointer x 960 is pixel 1920, then
    // canvas unit 960.
    return {pointer.x * screen.x / kPointerSpace.x / scale, pointer.y * screen.y / kPointerSpace.y / scale};
}

Vec2 Canvas::CanvasToPointer(Vec2 units) const {
    const Vec2 screen = ScreenSize();
    float scale = ScaleFactor();
    return {units.x * scale * kPointerSpace.x / screen.x, units.y * scale * kPointerSpace.y / screen.y};
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        // No early exit, so the last canvas met on the way up wins.
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases(const World& world) {
    std::vector<Canvas*> roots;
    const ActiveCanvases* active = world.FindState<ActiveCanvases>();
    if (active == nullptr) return roots;
    for (SlotHandle h : active->handles) {
        // The cast holds because OnActivate stores nothing but canvas handles in this list.
        auto* canvas = static_cast<Canvas*>(world.ResolveComponent(h));
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
        bool nested = false;
        for (const SceneObject* o = canvas->Object().Parent(); o && !nested; o = o->Parent()) {
            // A disabled canvas above does not count, so a canvas can be listed here while RootOf
            // returns the one above it.
            if (Canvas* above = o->GetComponent<Canvas>(); above && above->IsActiveAndEnabled())
                nested = true;
        }
        if (!nested) roots.push_back(canvas);
    }
    return roots;
}

void Canvas::OnActivate() {
    World& world = GetWorld();
    auto& handles = world.State<ActiveCanvases>().handles;
    // A canvas destroyed without being deactivated (its world torn down) leaves its handle.
    std::erase_if(handles, [&world](SlotHandle h) { return world.ResolveComponent(h) == nullptr; });
    // A second copy of the handle would make ActiveRootCanvases return this canvas twice.
    if (std::find(handles.begin(), handles.end(), Handle()) == handles.end()) handles.push_back(Handle());
}

void Canvas::OnDeactivate() {
    std::erase(GetWorld().State<ActiveCanvases>().handles, Handle());
}

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Base<Component>()
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("expand", &Canvas::expand)
        .Field("fitSafeArea", &Canvas::fitSafeArea)
        .Field("clearOverlays", &Canvas::clearOverlays)
        .Field("worldSpace", &Canvas::worldSpace);
}

}  // namespace engine
