#pragma once
// The driver's `screenshot FILE`: the last drawn frame as a PNG, answered with its size. A run
// without a window answers with an error saying so.

namespace engine {
class Driver;
}

namespace engine::render {

class Screen;

// `screen` may be null (headless).
void RegisterScreenshotCommand(Driver& driver, Screen* screen);

}  // namespace engine::render
