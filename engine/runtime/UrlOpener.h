#pragma once
// Hands a link to the platform: a store page, a web page. A headless run (tests, automation)
// opens nothing; every link is logged and announced either way, so a run can tell that the
// game asked for it.

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class World;

// Raised with every link OpenUrl is asked to open in the world, before the platform sees it.
Event<std::string>& OnUrlOpened(World& world);

// False when the platform could not open the link (or the world's run is headless, or the
// world belongs to no run); the reason is in the log.
bool OpenUrl(World& world, std::string_view url);

}  // namespace engine
