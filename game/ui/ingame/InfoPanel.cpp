/*
 * Puts quest hints, progress and held items into the widgets the panel refers to. On the first
 * frame it fills the free-item slots from the saved collection, and then shows the tutorials if
 * the game data reports a first play. Later calls to ActiveItem refresh one slot at a time; both
 * ways go through ShowSlot, so an id is checked in one place.
 */
#include "game/ui/ingame/InfoPanel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"

void InfoPanel::UpdateUI(const std::string& hint, const engine::Asset<engine::Sprite>& icon) {
    textQuestTest->text = hint;
    questIcon->sprite = icon;
}

void InfoPanel::ShowTuto(bool show) {
    for (const engine::ObjectRef& tutorial : tutorials)
        tutorial->SetActive(show);
}

void InfoPanel::ActiveItem(int index) {
    ShowSlot(index);
}

void InfoPanel::ShowSlot(int id) {
    // The sign is tested before the cast to size_t, which would turn a negative id into a huge
    // index. With 3 slots, ids 0 to 2 can pass and 3 is logged.
    if (id < 0 || id >= static_cast<int>(freeItems.size()) ||
        freeItems[static_cast<std::size_t>(id)] == nullptr) {
        engine::log::Error("InfoPanel: no free-item slot for item id {} ({} slots)", id, freeItems.size());
        return;
    }
    // The id serves twice: it picks the slot here, and PlayerItem::Show looks up the held count by
    // it.
    freeItems[static_cast<std::size_t>(id)]->Show(true, id);
}

void InfoPanel::ActiveAllItemCollected() {
    // Copied: showing a slot must not be disturbed by a list that changes under it.
    const std::vector<ItemData> collected = GameDataManager::Instance->playerData->itemCollected;
    for (const ItemData& item : collected)
        ShowSlot(item.id);
}

void InfoPanel::OnFirstFrame() {
    ActiveAllItemCollected();
    GameDataManager& data = *GameDataManager::Instance;
    if (data.CheckFirstTimePlay()) {
        ShowTuto(true);
        data.SetFirstTimePlay();
    }
}

void InfoPanel::ShowProgress(std::optional<QuestProgress> progress) {
    if (textProgress == nullptr) return;
    // Without a value the label's object is switched off and its old text stays in place, unseen.
    // With 1 done of 4 it reads "1 / 4".
    textProgress->Object().SetActive(progress.has_value());
    if (progress) textProgress->text = fmt::format("{} / {}", progress->done, progress->total);
}

void InfoPanel::Reflect(engine::TypeBuilder<InfoPanel>& type) {
    type.Base<engine::Component>()
        .Field("textQuest", &InfoPanel::textQuest)
        .Field("textQuestTest", &InfoPanel::textQuestTest)
        .Field("questIcon", &InfoPanel::questIcon)
        .Field("textProgress", &InfoPanel::textProgress)
        .Field("freeItems", &InfoPanel::freeItems)
        .Field("tutorials", &InfoPanel::tutorials)
        .Operation("UpdateUI", &InfoPanel::UpdateUI)
        .Operation("ShowTuto", &InfoPanel::ShowTuto)
        .Operation("ActiveItem", &InfoPanel::ActiveItem)
        .Operation("ActiveAllItemCollected", &InfoPanel::ActiveAllItemCollected);
}

CLASPRIG_GAME_TYPE(InfoPanel);
