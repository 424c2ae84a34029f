#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"

// How many of one free item the player holds. The id indexes the in-game item slots.
struct ItemData {
    std::int32_t id = 0;
    std::int32_t count = 0;

    static void Reflect(engine::TypeBuilder<ItemData>& type);
};
