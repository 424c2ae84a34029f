#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Sprite.h"
#include "game/data/QuestInfor.h"

// The designer's description of one chapter: its title, picture and one entry per quest, in
// quest order (entry i describes quest i).
struct ChapterInforSO {
    std::string chapterTitle;     // term key, shown after the chapter number in the menu
    std::string chapterEndTitle;  // designer note; nothing shows it
    engine::Asset<engine::Sprite> chapterImg;
    std::vector<QuestInfor> allQuest;

    static void Reflect(engine::TypeBuilder<ChapterInforSO>& type);
};
