// The player's touch controls on screen in the Sandbox: the joystick's base and knob and the
// four buttons with their marks drawn from their pictures exactly where their rectangles lie,
// each mark over its button, and the knob following the stick.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTestSupport.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::render::UiDrawList;
using engine::render::UiPainter;

const char* const kControls[] = {"Joystick", "Joystick/Knob", "Jump",      "Jump/Mark",
                                 "Crouch",   "Crouch/Mark",   "Blue Hand", "Blue Hand/Mark",
                                 "Red Hand", "Red Hand/Mark"};

// A quad of the draw list: its window-pixel bounds, its picture and where it comes in the list.
struct DrawnQuad {
    float x0, y0, x1, y1;
    std::uint32_t imageId;
    std::uint32_t firstIndex;
    float CentreX() const { return (x0 + x1) / 2; }
};

// The quad drawn over exactly `rect` (window pixels), if there is one.
std::optional<DrawnQuad> QuadOver(const UiDrawList& list, const engine::UiRect& rect) {
    for (const auto& command : list.commands) {
        for (std::uint32_t i = command.firstIndex; i + 5 < command.firstIndex + command.indexCount; i += 3) {
            const std::uint32_t base = list.indices[i];
            // A quad is two triangles fanning from its first corner over four corners in a row.
            if (list.indices[i + 1] != base + 1 || list.indices[i + 4] != base + 2 ||
                list.indices[i + 5] != base + 3)
                continue;
            DrawnQuad q{list.vertices[base].x,     list.vertices[base].y, list.vertices[base + 2].x,
                        list.vertices[base + 2].y, command.imageId,       i};
            const engine::Vec2 max = rect.Max();
            if (std::fabs(q.x0 - rect.min.x) < 0.5f && std::fabs(q.y0 - rect.min.y) < 0.5f &&
                std::fabs(q.x1 - max.x) < 0.5f && std::fabs(q.y1 - max.y) < 0.5f)
                return q;
        }
    }
    return std::nullopt;
}

class TouchControlsPaint : public ::testing::Test {
  protected:
    TouchControlsPaint() {
        run.Load("_Game/Scenes/Sandbox");
        run.Frames(1);
        game_test::TakeLog(engine::log::Level::Error);
    }

    // The window pixels of a control at the 1920x1080 screen the headless run lays out for.
    engine::UiRect PixelsOf(const std::string& control) {
        engine::SceneObject& object = run.Find("/Player/Touch/" + control);
        const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
        const float scale = rect->RootCanvas()->ScaleFactor();
        engine::UiRect r = engine::RectTransform::LayoutOf(object).ToCanvas();
        return {r.min * scale, r.size * scale};
    }

    game_test::GameRun run{game_test::kGameContent};
    UiPainter painter{run.Runtime().Assets(), game_test::kGameContent / UiPainter::kFontFile};
};

TEST_F(TouchControlsPaint, EveryControlIsDrawnFromItsPictureOverItsRectangleWithItsMarkOnTop) {
    const UiDrawList& list = painter.Paint(run.World(), 1920, 1080);
    std::optional<DrawnQuad> button;
    for (const char* control : kControls) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(run.Find(std::string("/Player/Touch/") + control).ActiveInHierarchy());
        std::optional<DrawnQuad> quad = QuadOver(list, PixelsOf(control));
        ASSERT_TRUE(quad.has_value());
        // Above the stand-in's id: a picture that was read, not the stand-in or a flat colour.
        EXPECT_GT(quad->imageId, UiPainter::kFirstSpritePictureId);
        const bool isMark = std::string(control).find('/') != std::string::npos;
        if (isMark) {
            EXPECT_GT(quad->firstIndex, button->firstIndex) << "drawn after, so over, what it marks";
        }
        button = quad;
    }
    EXPECT_TRUE(game_test::TakeLog(engine::log::Level::Error).empty());
}

TEST_F(TouchControlsPaint, TheKnobFollowsAFingerOnTheStickToTheEdgeOfTheBase) {
    auto knobCentre = [&] {
        std::optional<DrawnQuad> knob =
            QuadOver(painter.Paint(run.World(), 1920, 1080), PixelsOf("Joystick/Knob"));
        EXPECT_TRUE(knob.has_value());
        return knob ? knob->CentreX() : 0.0f;
    };
    const engine::Canvas& canvas = *run.Find("/Player/Touch").GetComponent<engine::Canvas>();
    const engine::Vec2 centre =
        engine::RectTransform::LayoutOf(run.Find("/Player/Touch/Joystick")).ToCanvas().Center();
    auto finger = [&](const char* kind, float right) {
        engine::Vec2 at = canvas.CanvasToPointer(centre + engine::Vec2{right, 0});
        run.Drive(std::string("pointer ") + kind + " " + std::to_string(at.x) + " " + std::to_string(at.y));
        run.Frames(1);
    };
    const float still = knobCentre();
    EXPECT_NEAR(still, PixelsOf("Joystick").Center().x, 0.5f) << "at rest in the middle";
    finger("down", 0);
    finger("move", 75);
    EXPECT_NEAR(knobCentre() - still, 75, 0.5f) << "under the finger";
    finger("move", 400);
    EXPECT_NEAR(knobCentre() - still, 150, 0.5f) << "stopped at the edge of the 300-wide base";
    finger("up", 400);
    EXPECT_NEAR(knobCentre(), still, 0.5f) << "back in the middle once let go";
}

}  // namespace
