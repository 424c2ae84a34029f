#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Sprite.h"

// One quest as the menu and the info panel describe it.
struct QuestInfor {
    std::string questTitle;  // designer note; nothing shows it
    std::string questHint;   // term key of the hint shown while the quest runs
    engine::Asset<engine::Sprite> questIcon;

    static void Reflect(engine::TypeBuilder<QuestInfor>& type);
};
