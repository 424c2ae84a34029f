#pragma once
// The driver's commands about the window: `screenshot FILE` writes the last drawn frame as a
// PNG and answers its size; `resize W H` sets the window's size in points, as a player
// dragging its border would. A run without a window answers both with an error saying so.
// `rect PATH` answers where a UI object's rectangle lies in the picture: "x", "y" (its top
// left corner), "width" and "height" in pixels of the window (of the 1920x1080 screen
// headless), as a screenshot's pixels are counted.

namespace engine {
class Driver;
}

namespace engine::render {

class Presenter;

// `screen` may be null (headless).
void RegisterWindowCommands(Driver& driver, Presenter* screen);

}  // namespace engine::render
