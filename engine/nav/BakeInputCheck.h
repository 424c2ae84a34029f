#pragma once
// Finds what is wrong with the input of a navigation bake before Recast sees it: Recast
// trusts its input and reads out of bounds or loops on NaN where we want an error line.

#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"

#include <optional>
#include <span>
#include <string>

namespace engine::nav_detail {

// A sentence naming the first problem found, or nullopt when the input can be baked.
std::optional<std::string> FindBakeInputProblem(std::span<const Vec3> vertices, std::span<const int> indices,
                                                const NavBuildSettings& settings);

}  // namespace engine::nav_detail
