#pragma once

#include <string>

namespace engine {
class World;
}

// The computers' screen lines: a term the table lacks shows as nothing on the screen rather
// than as its raw key.
std::string MiniGameText(const engine::World& world, const std::string& term);
