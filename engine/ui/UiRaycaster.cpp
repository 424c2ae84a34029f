#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentKinds.h"

namespace engine {
namespace {

struct Candidate {
    int sortOrder;
    std::size_t drawIndex;
    Graphic* graphic;
};

// Where an object stands in the hierarchy: its scene's load position, then sibling indices
// from the root down. Comparing two of these gives hierarchy (draw) order.
std::vector<int> HierarchyKey(const SceneObject& object) {
    std::vector<int> key;
    for (const SceneObject* o = &object; o; o = o->Parent())
        key.push_back(o->SiblingIndex());
    int sceneIndex = 0;
    if (Scene* scene = object.GetScene(); scene && !scene->IsPersistent()) {
        auto loaded = object.GetWorld().LoadedScenes();
        sceneIndex = static_cast<int>(std::find(loaded.begin(), loaded.end(), scene) - loaded.begin());
    } else {
        sceneIndex = static_cast<int>(object.GetWorld().LoadedScenes().size());  // survivors draw last
    }
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

class Collector {
  public:
    Collector(Vec2 pointer, std::vector<Candidate>& out) : pointer_(pointer), out_(out) {}

    // Roots are walked in hierarchy order, and the draw index keeps rising across them, so of
    // two canvases with equal sort order the later one is on top.
    void Walk(const Canvas& root) {
        rootObject_ = &root.Object();
        canvasPoint_ = root.PointerToCanvas(pointer_);
        Visit(root.Object(), RectTransform::LayoutOf(root.Object()), root.sortOrder);
    }

  private:
    void Visit(const SceneObject& object, const RectTransform::Layout& layout, int sortOrder) {
        if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
        bool hasRect = false;
        bool hasGraphic = false;
        for (const auto& c : object.Components()) {
            std::uint32_t kinds = ui_kind::Of(*c);
            hasRect |= (kinds & ui_kind::kRect) != 0;
            hasGraphic |= (kinds & ui_kind::kGraphic) != 0;
            // A canvas nested inside this one draws its subtree in its own order; a disabled
            // one draws (and catches) nothing.
            if ((kinds & ui_kind::kCanvas) && &object != rootObject_) {
                if (!c->IsActiveAndEnabled()) return;
                sortOrder = static_cast<const Canvas*>(c.get())->sortOrder;
            }
        }
        ++drawIndex_;
        if (hasRect && hasGraphic) {
            UiRect area = layout.ToCanvas();
            if (area.size.x > 0 && area.size.y > 0 && area.Contains(canvasPoint_)) {
                for (const auto& c : object.Components()) {
                    if (!(ui_kind::Of(*c) & ui_kind::kGraphic)) continue;
                    auto* graphic = static_cast<Graphic*>(c.get());
                    if (graphic->raycastTarget && graphic->IsActiveAndEnabled() &&
                        !graphic->IsDestroyRequested()) {
                        out_.push_back({sortOrder, drawIndex_, graphic});
                    }
                }
            }
        }
        for (const SceneObject* child : object.Children())
            Visit(*child, Place(*child, layout), sortOrder);
    }

    // A child's layout: its own rectangle placed in the parent's, or the parent's passed on.
    static RectTransform::Layout Place(const SceneObject& child, const RectTransform::Layout& parent) {
        for (const auto& c : child.Components()) {
            if (ui_kind::Of(*c) & ui_kind::kRect)
                return static_cast<const RectTransform*>(c.get())->Place(parent);
        }
        return parent;
    }

    Vec2 pointer_;
    Vec2 canvasPoint_;
    std::vector<Candidate>& out_;
    const SceneObject* rootObject_ = nullptr;
    std::size_t drawIndex_ = 0;
};

std::vector<Candidate> Collect(const World& world, Vec2 pointer) {
    struct Root {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Root> roots;
    for (Canvas* canvas : Canvas::ActiveRootCanvases(world)) {
        // A panel in the level is only looked at; taps go to the screen's widgets.
        if (!canvas->worldSpace) roots.push_back({canvas, HierarchyKey(canvas->Object())});
    }
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.key < b.key; });

    std::vector<Candidate> found;
    Collector collector(pointer, found);
    for (const Root& root : roots)
        collector.Walk(*root.canvas);
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder > b.sortOrder : a.drawIndex > b.drawIndex;
    });
    return found;
}

}  // namespace

Graphic* UiRaycaster::TopGraphicAt(const World& world, Vec2 pointer) {
    auto found = Collect(world, pointer);
    return found.empty() ? nullptr : found.front().graphic;
}

std::vector<Graphic*> UiRaycaster::GraphicsAt(const World& world, Vec2 pointer) {
    std::vector<Graphic*> graphics;
    for (const Candidate& c : Collect(world, pointer))
        graphics.push_back(c.graphic);
    return graphics;
}

}  // namespace engine
