#pragma once
// The game's window with its GL context: resizable, high-DPI aware, 1280x720 by default, a
// desktop GL 3.3 core context where the driver offers one, else GLES 3.0 (set
// CLASPRIG_GL=es to ask for GLES first). Vsync is on unless the caller turns it off.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::render {

class Window {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // Null with `error` filled in when no window or no suitable context can be made.
    static std::unique_ptr<Window> Open(const std::string& title, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    void Swap();
    void SetVsync(bool on);
    void ToggleFullscreen();
    // The framebuffer in pixels (larger than the window's size in points on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    // The display's refresh rate in Hz; 60 when it does not say.
    int RefreshRate() const;
    const std::string& ContextDescription() const { return description_; }

  private:
    Window(SDL_Window* window, void* context, std::string description)
        : window_(window), context_(context), description_(std::move(description)) {}

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string description_;
};

}  // namespace engine::render
