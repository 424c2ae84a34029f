#pragma once
// A game run with a painter over it, and what its draw list holds over a widget's rectangle.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "GameTestSupport.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace paint_test {

using engine::render::UiDrawList;
using engine::render::UiPainter;

// A quad of the draw list: its window-pixel bounds, picture, tint and where it comes in the list.
struct DrawnQuad {
    float x0, y0, x1, y1;
    std::uint32_t imageId;
    std::uint32_t rgba;
    std::uint32_t firstIndex;
    float CentreX() const { return (x0 + x1) / 2; }
};

// The quad drawn over exactly `rect` (window pixels), if there is one.
inline std::optional<DrawnQuad> QuadOver(const UiDrawList& list, const engine::UiRect& rect) {
    for (const auto& command : list.commands) {
        for (std::uint32_t i = command.firstIndex; i + 5 < command.firstIndex + command.indexCount; i += 3) {
            const std::uint32_t base = list.indices[i];
            // A quad is two triangles fanning from its first corner over four corners in a row.
            if (list.indices[i + 1] != base + 1 || list.indices[i + 4] != base + 2 ||
                list.indices[i + 5] != base + 3)
                continue;
            const engine::render::UiVertex& corner = list.vertices[base];
            DrawnQuad q{
                corner.x,    corner.y, list.vertices[base + 2].x, list.vertices[base + 2].y, command.imageId,
                corner.rgba, i};
            const engine::Vec2 max = rect.Max();
            if (std::fabs(q.x0 - rect.min.x) < 0.5f && std::fabs(q.y0 - rect.min.y) < 0.5f &&
                std::fabs(q.x1 - max.x) < 0.5f && std::fabs(q.y1 - max.y) < 0.5f)
                return q;
        }
    }
    return std::nullopt;
}

// The colour the draw list carries for a tint, 8 bits a channel, red lowest.
inline std::uint32_t Packed(engine::Color c) {
    auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(c.a) << 24;
}

// The shipped game, booted headless, with a painter on its world.
class PaintRun : public ::testing::Test {
  protected:
    // Loads a scene and runs a frame of it.
    void Open(const std::string& scene) {
        run.Load(scene);
        run.Frames(1);
        game_test::TakeLog(engine::log::Level::Error);
    }

    const UiDrawList& Paint() { return painter.Paint(run.World(), 1920, 1080); }

    // The window pixels of a widget at the 1920x1080 screen the headless run lays out for.
    engine::UiRect PixelsOf(const std::string& path) {
        engine::SceneObject& object = run.Find(path);
        const float scale = engine::Canvas::RootOf(object)->ScaleFactor();
        engine::UiRect r = engine::RectTransform::LayoutOf(object).ToCanvas();
        return {r.min * scale, r.size * scale};
    }

    // A finger event on a point in canvas units of the widget's canvas, and a frame.
    void Finger(const std::string& kind, const std::string& path, engine::Vec2 offset = {}) {
        engine::SceneObject& object = run.Find(path);
        const engine::Canvas& canvas = *engine::Canvas::RootOf(object);
        engine::Vec2 at =
            canvas.CanvasToPointer(engine::RectTransform::LayoutOf(object).ToCanvas().Center() + offset);
        run.Drive("pointer " + kind + " " + std::to_string(at.x) + " " + std::to_string(at.y));
        run.Frames(1);
    }

    game_test::GameRun run{game_test::kGameContent};
    UiPainter painter{run.Runtime().Assets(), game_test::kGameContent / UiPainter::kFontFile};
};

}  // namespace paint_test
