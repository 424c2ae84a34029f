/*
 * Gives the driver four commands that measure or steer the window and answer in JSON. Each handler
 * checks its argument count first and reports failure by throwing DriverError. The presenter
 * pointer is captured when the commands are registered, so it has to live as long as they can be
 * called; a null one is refused only when a command that needs it runs. The rect command uses the
 * world's screen size alone and so works headless too.
 */
#include "engine/render/window/WindowCommands.h"

#include <SDL.h>

#include <cstdint>

#include "engine/core/Json.h"
#include "engine/drive/Driver.h"
#include "engine/render/window/Presenter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {
namespace {

// The largest side, in points, that resize accepts.
constexpr int kLargestSide = 8192;

// Turns the pointer, which may be null, into a reference, so handlers calling this first need no
// further null check.
Presenter& NeedPresenter(Presenter* presenter, const char* command) {
    if (!presenter) throw DriverError(std::string(command) + " needs a window; this run is headless");
    return *presenter;
}

// Canvas units to picture pixels: through pointer space (the screen as 1920x1080, y up) to
// the screen's pixels with y down.
Json PictureRect(const RectTransform& rect, Vec2 screenPixels) {
    const UiRect r = rect.ScreenRect();
    const Canvas* canvas = rect.RootCanvas();
    auto toPixels = [&](Vec2 units) {
        const Vec2 pointer = canvas ? canvas->CanvasToPointer(units) : units;
        // For a 1280x720 picture, pointer (960, 810) gives x = 960 / 1920 * 1280 = 640 and y = (1
        // - 810 / 1080) * 720 = 180.
        return Vec2{pointer.x / Screen::kPointerSpace.x * screenPixels.x,
                    (1.0f - pointer.y / Screen::kPointerSpace.y) * screenPixels.y};
    };
    // Flipping y makes the bottom corner the one with the larger y. The answer therefore takes its
    // y from the top right corner and its height as bottom minus top, which keeps it positive.
    const Vec2 bottomLeft = toPixels(r.min);
    const Vec2 topRight = toPixels(r.Max());
    return Json{{"x", bottomLeft.x},
                {"y", topRight.y},
                {"width", topRight.x - bottomLeft.x},
                {"height", bottomLeft.y - topRight.y}};
}

Json Rect(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(1, SIZE_MAX, "rect PATH");
    // All the words are joined into one path, which is why the count above has no upper limit.
    SceneObject& object = driver.ResolveObject(args.JoinAll());
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) throw DriverError("object " + object.Path() + " has no RectTransform");
    // A world canvas is placed by its model matrix, so the screen mapping below would give a
    // meaningless rectangle for it.
    if (const Canvas* canvas = rect->RootCanvas(); canvas && canvas->worldSpace)
        throw DriverError("object " + object.Path() + " is on the world canvas " + canvas->Object().Path() +
                          ", which stands in the level, not on the screen");
    return PictureRect(*rect, object.GetWorld().GetScreen().Size());
}

Json Screenshot(Presenter* screen, const DriverArgs& args) {
    args.ExpectCount(1, 1, "screenshot FILE");
    Presenter& on = NeedPresenter(screen, "screenshot");
    int width = 0, height = 0;
    std::string error;
    if (!on.Screenshot(args.Word(0), width, height, error)) throw DriverError(error);
    return Json{{"width", width}, {"height", height}};
}

Json Resize(Presenter* screen, const DriverArgs& args) {
    args.ExpectCount(2, 2, "resize WIDTH HEIGHT");
    Presenter& on = NeedPresenter(screen, "resize");
    const int width = static_cast<int>(args.Integer(0, "WIDTH (points)", 1, kLargestSide));
    const int height = static_cast<int>(args.Integer(1, "HEIGHT (points)", 1, kLargestSide));
    SDL_SetWindowSize(on.GetWindow().Handle(), width, height);
    // Lets SDL take in the window system's answer before the size is read. Pumping only queues
    // events, so the window loop still receives them.
    SDL_PumpEvents();
    int drawnWidth = 0, drawnHeight = 0;
    on.GetWindow().DrawableSize(drawnWidth, drawnHeight);
    // Answers framebuffer pixels, which on a high-DPI display can be more than the points asked
    // for.
    return Json{{"width", drawnWidth}, {"height", drawnHeight}};
}

// The counts of the last frame drawn: what the renderer was asked to draw, what it left out and
// why, and the draw calls it issued.
Json Draws(Presenter* screen, const DriverArgs& args) {
    args.ExpectCount(0, 0, "draws");
    // The numbers belong to the view already drawn; asking for them draws nothing.
    const DrawStats& stats = NeedPresenter(screen, "draws").LastView().draws.Stats();
    return Json{{"drawCalls", stats.drawCalls},
                {"submitted", stats.submitted},
                {"culled", stats.culled},
                {"hidden", stats.hidden}};
}

}  // namespace

void RegisterWindowCommands(Driver& driver, Presenter* screen) {
    const NamedDriverCommand commands[] = {
        {"rect", Rect},
        {"screenshot", [screen](Driver&, const DriverArgs& args) { return Screenshot(screen, args); }},
        {"resize", [screen](Driver&, const DriverArgs& args) { return Resize(screen, args); }},
        {"draws", [screen](Driver&, const DriverArgs& args) { return Draws(screen, args); }},
    };
    driver.AddCommands(commands);
}

}  // namespace engine::render
