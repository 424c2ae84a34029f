/*
 * Announces a link through an event held in the world's state, then gives it to SDL if the world
 * has a runtime with a screen.
 */
#include "engine/runtime/UrlOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

struct OpenedUrls {
    Event<std::string> onUrlOpened;
};

}  // namespace

Event<std::string>& OnUrlOpened(World& world) {
    return world.State<OpenedUrls>().onUrlOpened;
}

bool OpenUrl(World& world, std::string_view url) {
    // SDL_OpenURL needs a terminated string, which a string_view does not promise.
    std::string link(url);
    if (link.empty()) {
        log::Error("OpenUrl: the link is empty; nothing opened");
        return false;
    }
    log::Info("OpenUrl: {}", link);
    // Raised ahead of the headless check, so listeners hear of links that are never opened.
    OnUrlOpened(world).Raise(link);
    const Runtime* runtime = world.TryService<Runtime>();
    if (runtime == nullptr || runtime->Options().headless) return false;
    if (SDL_OpenURL(link.c_str()) != 0) {
        log::Error("OpenUrl: the platform could not open '{}': {}", link, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
