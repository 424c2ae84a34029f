#pragma once

#include <string>

namespace engine {
class World;
}

// A term of the world's localisation table in the player's language, with the table's own
// fallbacks: the English text, then the key itself. Without a table (the game run without its
// content) the key itself too, so every label falls back the same way.
std::string Translate(const engine::World& world, const std::string& term);
