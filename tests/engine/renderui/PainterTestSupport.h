/*
 * Gives each test a fresh world and painter, and turns a draw list into triangles that can be
 * counted and measured. A test builds widgets with the Make helpers, calls Paint and hands the
 * list to TrianglesOf, which copies out the triangles of one colour. The log is shared between
 * tests, so the fixture empties it at the start, and Errors() takes lines out as it reads them: a
 * second call reports only what came since.
 */
#pragma once
// A world with a canvas, the game's font and a painter, and measures of what it painted:
// the triangles of one colour, their area and bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/scene/AssetDb.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/UiBuilders.h"

namespace engine::render::painttest {

inline const std::filesystem::path kFont =
    std::filesystem::path(CLASPRIG_CONTENT_DIR) / "fonts/DejaVuSans.ttf";

// Starts inside out, with the minimum above the maximum, so the first vertex sets all four sides.
// Without vertices it stays that way and Any() is false.
struct Bounds {
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
    bool Any() const { return x1 >= x0; }
};

// The triangles of a draw list whose vertices carry one colour.
struct Triangles {
    std::vector<UiVertex> corners;  // three per triangle
    // One entry per triangle here and in clips: triangle t has corners 3t to 3t + 2, imageIds[t]
    // and clips[t].
    std::vector<std::uint32_t> imageIds;
    std::vector<UiClipRect> clips;

    float Area() const {
        float area = 0;
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            const UiVertex &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
            // Half the cross product of two sides, made positive so that winding does not matter.
            // (0,0), (400,0), (400,200) gives 80000 / 2 = 40000. Overlapping triangles are counted
            // twice.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    Bounds Extent() const {
        Bounds b;
        for (const UiVertex& v : corners) {
            b.x0 = std::min(b.x0, v.x), b.y0 = std::min(b.y0, v.y);
            b.x1 = std::max(b.x1, v.x), b.y1 = std::max(b.y1, v.y);
        }
        return b;
    }
    std::size_t Count() const { return corners.size() / 3; }
};

inline Triangles TrianglesOf(const UiDrawList& list, std::uint32_t rgba) {
    Triangles out;
    // Goes by command because the picture and the clip rectangle belong to the command, not to the
    // vertices.
    for (const UiDrawCommand& command : list.commands) {
        for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 3) {
            const UiVertex& a = list.vertices[list.indices[i]];
            // The first corner decides for the whole triangle.
            if (a.rgba != rgba) continue;
            for (int k = 0; k < 3; ++k)
                out.corners.push_back(list.vertices[list.indices[i + k]]);
            out.imageIds.push_back(command.imageId);
            out.clips.push_back(command.clip);
        }
    }
    return out;
}

// Colours chosen so each widget of a test is told apart by its vertices.
constexpr std::uint32_t Rgba(int r, int g, int b, int a = 255) {
    // Red sits in the lowest byte and alpha in the highest, so Rgba(255, 0, 0) is 0xFF0000FF.
    // Channels must be 0 to 255, or they spill into their neighbours.
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
}

class PainterTest : public ::testing::Test {
  protected:
    PainterTest() {
        RegisterUiTypes();
        log::SetEchoToStderr(false);
        // Drops what earlier tests logged, and what building the members below logged, since they
        // are built before this body runs.
        log::TakeLines();
    }
    ~PainterTest() override { log::SetEchoToStderr(true); }

    SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        return test_support::MakeCanvas(world, name, sortOrder);
    }
    SceneObject& MakeRect(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size) {
        return test_support::MakeRect(world, name, parent, min, size);
    }

    Image& MakeImage(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size, Color color) {
        Image* image = MakeRect(name, parent, min, size).AddComponent<Image>();
        image->color = color;
        return *image;
    }

    static Asset<Sprite> MakeSprite(const std::string& name, const std::string& texture, Vec2 size,
                                    SpriteBorder border = {}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->texture = texture;
        sprite->size = size;
        sprite->border = border;
        return Asset<Sprite>(sprite, "sprites/" + name);
    }

    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        // Lines of other levels are taken out too and are lost to later calls.
        for (auto& line : log::TakeLines()) {
            if (line.level == log::Level::Error) errors.push_back(line.text);
        }
        return errors;
    }

    const UiDrawList& Paint(int width = 1920, int height = 1080) {
        return painter.Paint(world, width, height);
    }

    World world;
    Scene& scene = world.CreateScene("PainterTest", 0);
    AssetDb assets{CLASPRIG_CONTENT_DIR};
    // Declared after assets, which it is built from.
    UiPainter painter{assets, kFont};
};

}  // namespace engine::render::painttest
