#pragma once

#include <cstdint>

// The kinds of quest a chapter chains together.
enum class QuestType : std::int32_t { CollectObject = 0, PlayMiniGame = 1, Fight = 2, Escape = 3 };
