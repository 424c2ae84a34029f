/*
 * Numbers the chapter entries, opens the list on one of them and keeps a single entry selected. A
 * touched entry calls OnChildClick, which announces the index to the world's listeners, scrolls to
 * that entry and dims the rest. The opening selection takes the same path as a touch, so every
 * entry must have its index and its list first.
 */
#include "game/ui/menu/ChapterListUI.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"

namespace {

// Kept as world state, so the event does not belong to one list object and can be subscribed to
// before or after a list exists.
struct ChapterListEvents {
    engine::Event<int> onItemClick;
};

}  // namespace

engine::Event<int>& ChapterListUI::OnItemClick(engine::World& world) {
    return world.State<ChapterListEvents>().onItemClick;
}

void ChapterListUI::OnFirstFrame() {
    engine::Ref<ChapterListUI> self = this;
    for (std::size_t i = 0; i < chapterItemUis.size(); ++i) {
        if (chapterItemUis[i] == nullptr) {
            engine::log::Error("ChapterListUI on '{}': entry {} is not set", Object().Name(), i);
            continue;
        }
        // An entry's position in the vector becomes its chapter index, so an unset entry is
        // skipped without shifting the numbers of those after it.
        chapterItemUis[i]->SetId(static_cast<int>(i));
        chapterItemUis[i]->AddRefer(self);
    }

    std::size_t opening = 0;
    if (GameDataManager::Instance != nullptr && GameDataManager::Instance->playerData != nullptr) {
        const auto& cleared = GameDataManager::Instance->playerData->chapCleared;
        // The last element counts, not the highest: a record of 0, 1, 2, 1 opens on 1. An empty
        // record leaves 0.
        if (!cleared.empty()) opening = static_cast<std::size_t>(cleared.back());
    } else {
        engine::log::Error("ChapterListUI: no saved progress; opening on the first chapter");
    }
    if (opening >= chapterItemUis.size() || chapterItemUis[opening] == nullptr) {
        engine::log::Error("ChapterListUI on '{}': no entry for chapter {} to open on ({} entries)",
                           Object().Name(), opening, chapterItemUis.size());
        return;
    }
    chapterItemUis[opening]->OnClick();
}

void ChapterListUI::OnChildClick(int id) {
    engine::Event<int>& itemClick = OnItemClick(GetWorld());
    if (itemClick.HasListeners()) itemClick.Raise(id);
    for (std::size_t i = 0; i < chapterItemUis.size(); ++i) {
        ChapterItemUI* entry = chapterItemUis[i].Get();
        if (entry == nullptr) continue;
        // The chosen entry has already lit itself in its OnClick, so it is only scrolled to here.
        if (static_cast<int>(i) == id) {
            if (uiScrollToRect != nullptr)
                uiScrollToRect->ScrollToTarget(entry->Object().GetComponent<engine::RectTransform>());
        } else {
            entry->ActiveUI(false);
        }
    }
}

void ChapterListUI::Reflect(engine::TypeBuilder<ChapterListUI>& type) {
    type.Base<engine::Component>()
        .Field("chapterItemUis", &ChapterListUI::chapterItemUis)
        .Field("uiScrollToRect", &ChapterListUI::uiScrollToRect)
        .Operation("OnChildClick", &ChapterListUI::OnChildClick);
}

CLASPRIG_GAME_TYPE(ChapterListUI);
