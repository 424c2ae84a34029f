#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

Vec2 g_screenSize = Canvas::kReferenceResolution;
ScreenInsets g_safeAreaInsets;

float NonNegative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

// Canvases register themselves while active, so the event system walks only the UI trees
// instead of every object of a level. Handles from an ended world simply stop resolving.
std::vector<SlotHandle>& ActiveCanvasHandles() {
    static std::vector<SlotHandle> handles;
    return handles;
}

}  // namespace

void Canvas::SetScreenSize(Vec2 pixels) {
    if (!(pixels.x > 0 && pixels.y > 0) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        log::Error("Canvas: screen size {}x{} is not positive; keeping {}x{}", pixels.x, pixels.y,
                   g_screenSize.x, g_screenSize.y);
        return;
    }
    g_screenSize = pixels;
}

Vec2 Canvas::ScreenSize() {
    return g_screenSize;
}

void Canvas::SetSafeAreaInsets(ScreenInsets insets) {
    ScreenInsets clean{NonNegative(insets.left), NonNegative(insets.bottom), NonNegative(insets.right),
                       NonNegative(insets.top)};
    if (clean.left + clean.right >= g_screenSize.x || clean.bottom + clean.top >= g_screenSize.y) {
        log::Error("Canvas: safe-area insets {},{},{},{} leave no room on a {}x{} screen; ignored",
                   clean.left, clean.bottom, clean.right, clean.top, g_screenSize.x, g_screenSize.y);
        return;
    }
    g_safeAreaInsets = clean;
}

ScreenInsets Canvas::SafeAreaInsets() {
    return g_safeAreaInsets;
}

Vec2 Canvas::WindowPixelsToPointer(Vec2 pixels) {
    return {pixels.x * kPointerSpace.x / g_screenSize.x,
            (g_screenSize.y - pixels.y) * kPointerSpace.y / g_screenSize.y};
}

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
    Vec2 reference = SafeReference();
    float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.5f, 0.0f, 1.0f);
    float byWidth = std::log2(g_screenSize.x / reference.x);
    float byHeight = std::log2(g_screenSize.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

UiRect Canvas::Rect() const {
    float scale = ScaleFactor();
    ScreenInsets in = fitSafeArea ? g_safeAreaInsets : ScreenInsets{};
    // Insets checked against an older, larger screen may not fit a smaller one.
    float width = std::max(g_screenSize.x - in.left - in.right, 1.0f);
    float height = std::max(g_screenSize.y - in.bottom - in.top, 1.0f);
    return {{in.left / scale, in.bottom / scale}, {width / scale, height / scale}};
}

Vec2 Canvas::PointerToCanvas(Vec2 pointer) const {
    float scale = ScaleFactor();
    return {pointer.x * g_screenSize.x / kPointerSpace.x / scale,
            pointer.y * g_screenSize.y / kPointerSpace.y / scale};
}

Vec2 Canvas::CanvasToPointer(Vec2 units) const {
    float scale = ScaleFactor();
    return {units.x * scale * kPointerSpace.x / g_screenSize.x,
            units.y * scale * kPointerSpace.y / g_screenSize.y};
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    auto& handles = ActiveCanvasHandles();
    std::vector<Canvas*> roots;
    std::erase_if(handles, [](SlotHandle h) { return ResolveComponent(h) == nullptr; });
    for (SlotHandle h : handles) {
        auto* canvas = static_cast<Canvas*>(ResolveComponent(h));
        if (!canvas->IsActiveAndEnabled()) continue;
        bool nested = false;
        for (const SceneObject* o = canvas->Object().Parent(); o && !nested; o = o->Parent()) {
            if (Canvas* above = o->GetComponent<Canvas>(); above && above->IsActiveAndEnabled())
                nested = true;
        }
        if (!nested) roots.push_back(canvas);
    }
    return roots;
}

void Canvas::OnActivate() {
    auto& handles = ActiveCanvasHandles();
    if (std::find(handles.begin(), handles.end(), Handle()) == handles.end()) handles.push_back(Handle());
}

void Canvas::OnDeactivate() {
    std::erase(ActiveCanvasHandles(), Handle());
}

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Base<Component>()
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("fitSafeArea", &Canvas::fitSafeArea);
}

}  // namespace engine
