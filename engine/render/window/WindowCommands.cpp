#include "engine/render/window/WindowCommands.h"

#include <SDL.h>

#include <charconv>

#include "engine/core/Json.h"
#include "engine/drive/Driver.h"
#include "engine/render/window/Presenter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {
namespace {

constexpr int kLargestSide = 8192;

int ParseSide(const std::string& word, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 1 || value > kLargestSide)
        throw DriverError(std::string(what) + " must be a whole number of points in 1.." +
                          std::to_string(kLargestSide) + ", got \"" + word + "\"");
    return value;
}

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
        return Vec2{pointer.x / Screen::kPointerSpace.x * screenPixels.x,
                    (1.0f - pointer.y / Screen::kPointerSpace.y) * screenPixels.y};
    };
    const Vec2 bottomLeft = toPixels(r.min);
    const Vec2 topRight = toPixels(r.Max());
    return Json{{"x", bottomLeft.x},
                {"y", topRight.y},
                {"width", topRight.x - bottomLeft.x},
                {"height", bottomLeft.y - topRight.y}};
}

}  // namespace

void RegisterWindowCommands(Driver& driver, Presenter* screen) {
    driver.AddCommand("rect", [&driver](const DriverArgs& args) -> Json {
        if (args.words.empty()) throw DriverError("usage: rect PATH");
        SceneObject& object = driver.ResolveObject(std::string(args.rest));
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) throw DriverError("object " + object.Path() + " has no RectTransform");
        return PictureRect(*rect, object.GetWorld().GetScreen().Size());
    });
    driver.AddCommand("screenshot", [screen](const DriverArgs& args) -> Json {
        if (args.words.size() != 1) throw DriverError("usage: screenshot FILE");
        Presenter& on = NeedPresenter(screen, "screenshot");
        int width = 0, height = 0;
        std::string error;
        if (!on.Screenshot(args.words[0], width, height, error)) throw DriverError(error);
        return Json{{"width", width}, {"height", height}};
    });
    driver.AddCommand("resize", [screen](const DriverArgs& args) -> Json {
        if (args.words.size() != 2) throw DriverError("usage: resize WIDTH HEIGHT");
        Presenter& on = NeedPresenter(screen, "resize");
        const int width = ParseSide(args.words[0], "WIDTH");
        const int height = ParseSide(args.words[1], "HEIGHT");
        SDL_SetWindowSize(on.GetWindow().Handle(), width, height);
        SDL_PumpEvents();
        int drawnWidth = 0, drawnHeight = 0;
        on.GetWindow().DrawableSize(drawnWidth, drawnHeight);
        return Json{{"width", drawnWidth}, {"height", drawnHeight}};
    });
}

}  // namespace engine::render
