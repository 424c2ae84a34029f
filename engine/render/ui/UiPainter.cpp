/*
 * Walks the active canvases and turns their images and texts into draw commands, one list for the
 * screen and one for canvases standing in the world. Each canvas becomes a layer in pending_;
 * painting a layer walks its objects depth first and queues any nested canvas as a further layer.
 * The out_ pointer selects the list that PaintImage and PaintText append to, so the queue must be
 * drained before it is switched. Layout, clip and pixel scale are handed down the tree with each
 * call.
 */
#include "engine/render/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ui/ImageShapes.h"
#include "engine/render/ui/TextShapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiComponentKinds.h"

namespace engine::render {
namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A button tints the graphics on its own object by its state.
Color TintOf(const SceneObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button && button->Enabled() ? button->Tint() : Color{1, 1, 1, 1};
}

// A disabled canvas does not split off: its object and children are painted as part of the layer
// around them.
bool DrawsOwnLayer(const SceneObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->Enabled();
}

}  // namespace

UiPainter::UiPainter(AssetDb& assets, std::filesystem::path fontFile)
    : atlas_(std::move(fontFile), kGlyphAtlasId), pictures_(assets.ContentDir(), kFirstSpritePictureId) {
    // One white pixel, so an image without a picture shows as a plain block of its colour.
    white_.id = kWhiteImageId;
    white_.version = 1;
    white_.width = white_.height = 1;
    white_.rgba = {255, 255, 255, 255};
}

const UiDrawList& UiPainter::Paint(const World& world, int windowWidth, int windowHeight,
                                   const PoseOf& poseOf) {
    // Clearing comes before the size check, so a window of no size yields empty lists and not the
    // last frame's.
    screenOut_.Clear();
    worldOut_.Clear();
    worldPanels_.panels.clear();
    pending_.clear();
    layersFound_ = 0;
    if (windowWidth <= 0 || windowHeight <= 0) return list_;
    // One paint for both lists: the glyph atlas may only be emptied between paints.
    atlas_.BeginPaint();
    out_ = &screenOut_;
    CollectRootLayers(world, windowWidth, windowHeight);
    PaintPendingLayers();
    out_ = &worldOut_;
    PaintWorldCanvases(world, poseOf);
    out_ = &screenOut_;
    return list_;
}

// Paints the lowest sortOrder first, ties by order of discovery. The minimum is sought afresh each
// round because painting can add layers: with roots at 0 and 5 and a canvas at 3 nested in the
// first, the order is 0, 3, 5. A nested canvas at -1 still follows its parent, since it is found
// only while the parent is painted.
void UiPainter::PaintPendingLayers() {
    while (!pending_.empty()) {
        auto next = std::min_element(pending_.begin(), pending_.end(), [](const Layer& a, const Layer& b) {
            if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
            return a.order < b.order;
        });
        // Copied out because the erase, and layers pushed while painting, would invalidate a
        // reference.
        Layer layer = *next;
        pending_.erase(next);
        PaintLayer(layer);
    }
}

// Each world canvas is drained completely before the next, so its nested canvases fall inside its
// own run of commands. sortOrder therefore ranks layers within a panel, while panels keep the
// order the world lists them in.
void UiPainter::PaintWorldCanvases(const World& world, const PoseOf& poseOf) {
    for (Canvas* canvas : Canvas::ActiveRootCanvases(world)) {
        if (!canvas->worldSpace) continue;
        const UiRect rect = canvas->Rect();
        WorldUiPanel panel;
        panel.model = poseOf(canvas->Object());
        panel.firstCommand = static_cast<std::uint32_t>(worldPanels_.list.commands.size());
        // Without a new group, this panel's first shape could join the previous panel's last
        // command and be drawn with that panel's pose.
        worldOut_.StartGroup();
        Layer layer;
        layer.canvas = canvas;
        layer.object = &canvas->Object();
        layer.layout = {rect, {1, 1}, {0, 0}};
        // World canvases stay in canvas units: the clip uses a default PixelScale and layer.pixels
        // is left at the same default.
        layer.clip = PixelScale{}.Of(rect);
        layer.order = layersFound_++;
        pending_.push_back(layer);
        PaintPendingLayers();
        panel.commandCount =
            static_cast<std::uint32_t>(worldPanels_.list.commands.size()) - panel.firstCommand;
        if (panel.commandCount > 0) worldPanels_.panels.push_back(panel);
    }
}

void UiPainter::CollectRootLayers(const World& world, int windowWidth, int windowHeight) {
    Vec2 screen = world.GetScreen().Size();
    PixelRect window{0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    for (Canvas* canvas : Canvas::ActiveRootCanvases(world)) {
        if (canvas->worldSpace) continue;
        float scale = canvas->ScaleFactor();
        Layer layer;
        layer.canvas = canvas;
        layer.object = &canvas->Object();
        layer.layout = {canvas->Rect(), {1, 1}, {0, 0}};
        layer.clip = window;
        // Canvas units to screen units to window pixels. A scale of 2 on a screen 1920 wide shown
        // in a window 960 wide gives 2 * 960 / 1920 = 1 pixel per unit.
        layer.pixels = {scale * window.x1 / screen.x, scale * window.y1 / screen.y};
        layer.order = layersFound_++;
        pending_.push_back(layer);
    }
}

void UiPainter::PaintLayer(const Layer& layer) {
    PaintGraphics(*layer.object, layer.layout, layer.clip, layer.pixels);
    // The canvas object's own graphics use the full clip; a scroll view on it narrows the clip for
    // its children alone.
    PaintObject(*layer.object, layer.layout, ClipBelow(*layer.object, layer.layout, layer.clip, layer.pixels),
                layer.pixels);
}

// The children of `object`, which is already painted and laid out at `layout`.
void UiPainter::PaintObject(const SceneObject& object, const RectTransform::Layout& layout,
                            const PixelRect& clip, const PixelScale& pixels) {
    for (const SceneObject* child : object.Children()) {
        // Skips the whole subtree, nested canvases included.
        if (!child->ActiveSelf()) continue;
        const auto* rect = child->GetComponent<RectTransform>();
        // A child without a RectTransform passes its parent's layout on to its own children.
        RectTransform::Layout own = rect ? rect->Place(layout) : layout;
        if (DrawsOwnLayer(*child)) {
            // The layout, clip and scale are stored now because the layer is painted later,
            // outside this walk. A canvas nested in a scroll view thus stays clipped by it.
            pending_.push_back({child->GetComponent<Canvas>(), child, own, clip, pixels, layersFound_++});
            continue;
        }
        PaintGraphics(*child, own, clip, pixels);
        PaintObject(*child, own, ClipBelow(*child, own, clip, pixels), pixels);
    }
}

void UiPainter::PaintGraphics(const SceneObject& object, const RectTransform::Layout& layout,
                              const PixelRect& clip, const PixelScale& pixels) {
    for (const auto& component : object.Components()) {
        // The kind bits are tested first, so the casts below run only for enabled graphics.
        if (!(ui_kind::Of(*component) & ui_kind::kGraphic) || !component->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            PaintImage(*image, TintOf(object), layout, clip, pixels);
        } else if (const auto* text = dynamic_cast<const TextGraphic*>(component.get())) {
            PaintText(*text, TintOf(object), layout, clip, pixels);
        }
    }
}

void UiPainter::PaintImage(const Image& image, Color tint, const RectTransform::Layout& layout,
                           const PixelRect& clip, const PixelScale& pixels) {
    const Sprite* sprite = image.sprite.Get();
    bool hasPicture = sprite && !sprite->texture.empty();
    ImageShape shape;
    shape.picture = hasPicture ? &pictures_.Get(sprite->texture, sprite->name) : &white_;
    shape.rect = pixels.Of(layout.ToCanvas());
    shape.clip = clip;
    // A picture brings its own colours; a sprite without one is a block of its colour.
    Color color = Multiply(image.color, tint);
    if (sprite && !hasPicture) color = Multiply(color, sprite->color);
    shape.rgba = PackColor(color);

    // A partial fill takes precedence over slicing, so a bordered sprite filled below 1 is drawn
    // unsliced.
    if (image.FillAmount() < 1) {
        AddFilledImage(*out_, shape, image.fillMethod, image.FillAmount());
    } else if (hasPicture && !sprite->border.IsEmpty() && shape.picture != &pictures_.StandIn()) {
        // Border pixels of the picture are canvas units, scaled like the rectangle.
        float sx = pixels.x * std::fabs(layout.scale.x), sy = pixels.y * std::fabs(layout.scale.y);
        const SpriteBorder& b = sprite->border;
        auto w = static_cast<float>(shape.picture->width), h = static_cast<float>(shape.picture->height);
        AddSlicedImage(*out_, shape, {b.left * sx, b.bottom * sy, b.right * sx, b.top * sy},
                       {b.left / w, b.bottom / h, b.right / w, b.top / h});
    } else {
        AddWholeImage(*out_, shape);
    }
}

void UiPainter::PaintText(const TextGraphic& text, Color tint, const RectTransform::Layout& layout,
                          const PixelRect& clip, const PixelScale& pixels) {
    TextShape shape;
    shape.text = text.text;
    float size = text.fontSize * pixels.y * std::fabs(layout.scale.y);
    if (!(size >= 1)) return;  // shrunk away (a panel scaling in from nothing), or not a number
    // The atlas opens a face per whole pixel size, so 17.6 and 18.3 share the one for 18.
    shape.pixelSize = static_cast<int>(std::lround(size));
    shape.alignment = text.alignment;
    shape.wrap = text.wrap;
    shape.rect = pixels.Of(layout.ToCanvas());
    shape.rgba = PackColor(Multiply(text.color, tint));
    shape.clip = clip;
    AddText(*out_, atlas_, shape);
}

// Gives the clip for an object's children, never for its own graphics. Without a viewport the
// scroll view's own rectangle serves.
PixelRect UiPainter::ClipBelow(const SceneObject& object, const RectTransform::Layout& layout,
                               const PixelRect& clip, const PixelScale& pixels) {
    const auto* scroll = object.GetComponent<ScrollView>();
    if (!scroll || !scroll->Enabled()) return clip;
    const RectTransform* viewport = scroll->viewport.Get();
    // The viewport is another object that this walk may not have reached, so its layout is worked
    // out separately.
    UiRect window = viewport ? RectTransform::LayoutOf(viewport->Object()).ToCanvas() : layout.ToCanvas();
    // Intersecting means nested scroll views can only narrow the area: a clip of 0 to 800 and a
    // window of 100 to 900 leave 100 to 800.
    return Intersect(clip, pixels.Of(window));
}

}  // namespace engine::render
