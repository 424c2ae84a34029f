/*
 * Gives the menu's widgets one shared way to read chapter data and saved progress, with fallbacks
 * in place of failures. Each lookup checks the data manager again and logs under the caller's
 * name, so callers only deal with a null description or chapter 0.
 */
#include "game/ui/menu/MenuText.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/LocalizeTerm.h"
#include "game/data/ChapterInforSO.h"
#include "game/data/GameDataManager.h"
#include "game/ui/Translate.h"

namespace menu_text {

std::string ChapterCaption(const engine::World& world, int chapterIndex) {
    return Translate(world, LocalizeTerm::chapter) + " " + std::to_string(chapterIndex + 1);
}

// A negative index, one past the end and an empty slot all count as missing. The pointer is
// borrowed from the manager's list, so read it at once rather than keep it.
const ChapterInforSO* ChapterInfo(int chapterIndex, const char* who) {
    if (GameDataManager::Instance == nullptr) {
        engine::log::Error("{}: no data manager to describe chapter {}", who, chapterIndex);
        return nullptr;
    }
    const auto& chapters = GameDataManager::Instance->chapterInfor;
    if (chapterIndex < 0 || static_cast<std::size_t>(chapterIndex) >= chapters.size() ||
        chapters[chapterIndex] == nullptr) {
        engine::log::Error("{}: the data manager has no description for chapter {} ({} described)", who,
                           chapterIndex, chapters.size());
        return nullptr;
    }
    return chapters[chapterIndex].Get();
}

int SavedCurrentChapter(const char* who) {
    if (GameDataManager::Instance == nullptr || GameDataManager::Instance->playerData == nullptr) {
        engine::log::Error("{}: no saved progress; taking chapter 0 as the current one", who);
        // With 0 as the current chapter, the first entry stays open and those above it are locked.
        return 0;
    }
    return GameDataManager::Instance->playerData->currentChapter;
}

}  // namespace menu_text
