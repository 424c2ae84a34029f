#include "engine/render/window/Window.h"

#include <SDL.h>
#include "engine/render/gl/GlApi.h"

#include <cstdlib>
#include <cstring>

namespace engine::render {
namespace {

struct ContextRequest {
    int profile;
    int major;
    int minor;
    const char* name;
};

constexpr ContextRequest kDesktop{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "desktop GL 3.3 core"};
constexpr ContextRequest kEmbedded{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "GLES 3.0"};

// Only the exact text "es" puts GLES first; an unset variable or another value keeps desktop GL
// first.
bool PreferEmbedded() {
    const char* choice = std::getenv("CLASPRIG_GL");
    return choice && std::strcmp(choice, "es") == 0;
}

// When no display server answers, SDL falls back on its own to a driver that draws into memory:
// a window nobody sees. Only someone who names such a driver in SDL_VIDEODRIVER wants one.
bool FellBackToAnInvisibleDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
        if (std::strcmp(driver, invisible) == 0) return true;
    }
    return false;
}

std::string DisplayNames() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // A name is short; garbage is quoted only as far as a name would go.
        names += (names.empty() ? "" : ", ") + std::string(variable) + "=" + std::string(value).substr(0, 64);
    }
    return names.empty() ? std::string("none named") : names;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
    // SDL would turn SIGINT and SIGTERM into a quit event that only a loop pumping window events
    // sees; every other loop (a benchmark, an autopilot on screen) then ignored them. A program
    // that wants to stop cleanly on a signal handles it itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    if (FellBackToAnInvisibleDriver()) {
        error = "the display cannot be opened (" + DisplayNames() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const ContextRequest order[2] = {PreferEmbedded() ? kEmbedded : kDesktop,
                                     PreferEmbedded() ? kDesktop : kEmbedded};
    for (const ContextRequest& request : order) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* window = SDL_CreateWindow(
            title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            error = std::string("no window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("no ") + request.name + " context: " + SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        std::string description = std::string(request.name) + " (" +
                                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                                  reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")";
        std::unique_ptr<Window> opened(new Window(window, context, std::move(description)));
        opened->SetVsync(true);
        return opened;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

Window::~Window() {
    // Teardown reverses Open: the context goes before its window, and the video subsystem last.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetVsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::ToggleFullscreen() {
    // SDL's desktop fullscreen flag includes the bit of plain fullscreen, so a non-zero result
    // recognises either mode.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL gives a negative index on failure and a rate of 0 when it is unspecified; both end in
    // the fallback.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

}  // namespace engine::render
