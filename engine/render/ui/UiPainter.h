#pragma once
// Turns the widgets on screen into the triangles the renderer draws, without touching GL.
// Every active canvas of the world is painted in sort order (ties in the order the canvases
// appeared), its widgets depth first in scene order, so later siblings cover earlier ones;
// the advert overlay's canvas sorts above all others. A canvas nested in another starts its
// own layer in its own sort order, drawn no earlier than the canvas it sits in.
//
// Canvas units become window pixels through the canvas's scale (the canvas lays out for the
// screen size the platform set; a window of another size gets the same picture stretched).
// Images draw their sprite's picture tinted by their colour (and by their button's state),
// or a plain block of the sprite's colour when the sprite has no picture; labels draw their
// text from a glyph atlas of one font. A scroll view clips everything below it to its window.
//
// World canvases are painted apart, each into a panel of the world list in its own canvas units
// (one canvas unit a pixel, for the glyphs' size), with its model matrix: the renderer draws
// them in the level. The screen list never holds them.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SceneView.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/WorldUiDrawList.h"
#include "engine/render/ui/GlyphAtlas.h"
#include "engine/render/ui/SpritePictures.h"
#include "engine/render/ui/UiDrawListBuilder.h"
#include "engine/scene/AssetDb.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Image;
class TextGraphic;

namespace render {

class UiPainter {
  public:
    static constexpr std::uint32_t kWhiteImageId = 0;  // the renderer's own 1x1 white picture
    static constexpr std::uint32_t kGlyphAtlasId = 1;
    static constexpr std::uint32_t kFirstSpritePictureId = 2;
    // The font every label is drawn with, relative to the content folder.
    static constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";

    // Sprite pictures are read from the asset database's content folder.
    explicit UiPainter(AssetDb& assets, std::filesystem::path fontFile);

    // The draw list stays valid until the next call. A window size that is not positive
    // paints nothing. World canvases are placed where `poseOf` draws their objects.
    const UiDrawList& Paint(const World& world, int windowWidth, int windowHeight,
                            const PoseOf& poseOf = ModelMatrix);
    // The world canvases of the last paint, valid as long as its draw list.
    const WorldUiDrawList& WorldPanels() const { return worldPanels_; }

  private:
    // Canvas units to window pixels.
    struct PixelScale {
        float x = 1, y = 1;
        PixelRect Of(const UiRect& r) const {
            return {r.min.x * x, r.min.y * y, r.Max().x * x, r.Max().y * y};
        }
    };
    // One canvas's tree waiting to be painted.
    struct Layer {
        const Canvas* canvas = nullptr;
        const SceneObject* object = nullptr;
        RectTransform::Layout layout;
        PixelRect clip;
        PixelScale pixels;
        std::size_t order = 0;  // when it was found, for ties of sort order
    };

    void CollectRootLayers(const World& world, int windowWidth, int windowHeight);
    void PaintWorldCanvases(const World& world, const PoseOf& poseOf);
    // Paints the pending layers, lowest sort order first, until none is left.
    void PaintPendingLayers();
    void PaintLayer(const Layer& layer);
    void PaintObject(const SceneObject& object, const RectTransform::Layout& layout, const PixelRect& clip,
                     const PixelScale& pixels);
    void PaintGraphics(const SceneObject& object, const RectTransform::Layout& layout, const PixelRect& clip,
                       const PixelScale& pixels);
    void PaintImage(const Image& image, Color tint, const RectTransform::Layout& layout,
                    const PixelRect& clip, const PixelScale& pixels);
    void PaintText(const TextGraphic& text, Color tint, const RectTransform::Layout& layout,
                   const PixelRect& clip, const PixelScale& pixels);
    static PixelRect ClipBelow(const SceneObject& object, const RectTransform::Layout& layout,
                               const PixelRect& clip, const PixelScale& pixels);

    GlyphAtlas atlas_;
    SpritePictures pictures_;
    UiImage white_;
    UiDrawList list_;
    WorldUiDrawList worldPanels_;
    UiDrawListBuilder screenOut_{list_};
    UiDrawListBuilder worldOut_{worldPanels_.list};
    UiDrawListBuilder* out_ = &screenOut_;  // the list being painted
    std::vector<Layer> pending_;
    std::size_t layersFound_ = 0;
};

}  // namespace render
}  // namespace engine
