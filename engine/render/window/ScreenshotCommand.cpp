/*
 * Registers a driver command that reports a wrong argument count, a missing window or a failed
 * write as a DriverError. The command keeps the raw screen pointer, so a screen passed here must
 * outlive its use.
 */
#include "engine/render/window/ScreenshotCommand.h"

#include "engine/drive/Driver.h"
#include "engine/render/window/Screen.h"

namespace engine::render {

void RegisterScreenshotCommand(Driver& driver, Screen* screen) {
    driver.AddCommand("screenshot", [screen](const DriverArgs& args) -> Json {
        if (args.words.size() != 1) throw DriverError("usage: screenshot FILE");
        if (!screen) throw DriverError("screenshot needs a window; this run is headless");
        int width = 0, height = 0;
        std::string error;
        if (!screen->Screenshot(args.words[0], width, height, error)) throw DriverError(error);
        return Json{{"width", width}, {"height", height}};
    });
}

}  // namespace engine::render
