/*
 * Refuses an empty link before anything is announced, then logs the link, raises OnUrlOpened and
 * only after that looks up the runtime to decide whether SDL is asked.
 */
#include "engine/runtime/UrlOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

bool OpenUrl(const World& world, std::string_view url) {
    // SDL_OpenURL needs a terminated string, which a string_view does not promise.
    std::string link(url);
    if (link.empty()) {
        log::Error("OpenUrl: the link is empty; nothing opened");
        return false;
    }
    log::Info("OpenUrl: {}", link);
    OnUrlOpened.Raise(link);
    const Runtime* runtime = world.TryService<Runtime>();
    if (runtime == nullptr || runtime->Options().headless) return false;
    if (SDL_OpenURL(link.c_str()) != 0) {
        log::Error("OpenUrl: the platform could not open '{}': {}", link, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
