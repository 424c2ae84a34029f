#include "game/ui/ingame/InfoPanel.h"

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
    freeItems.at(static_cast<std::size_t>(index))->Show(true, index);
}

void InfoPanel::ActiveAllItemCollected() {
    // Copied: showing a slot must not be disturbed by a list that changes under it.
    const std::vector<ItemData> collected = GameDataManager::Instance->playerData->itemCollected;
    for (const ItemData& item : collected)
        freeItems.at(static_cast<std::size_t>(item.id))->Show(true, item.id);
}

void InfoPanel::OnFirstFrame() {
    ActiveAllItemCollected();
    GameDataManager& data = *GameDataManager::Instance;
    if (data.CheckFirstTimePlay()) {
        ShowTuto(true);
        data.SetFirstTimePlay();
    }
}

void InfoPanel::Reflect(engine::TypeBuilder<InfoPanel>& type) {
    type.Base<engine::Component>()
        .Field("textQuest", &InfoPanel::textQuest)
        .Field("textQuestTest", &InfoPanel::textQuestTest)
        .Field("questIcon", &InfoPanel::questIcon)
        .Field("freeItems", &InfoPanel::freeItems)
        .Field("tutorials", &InfoPanel::tutorials)
        .Operation("UpdateUI", &InfoPanel::UpdateUI)
        .Operation("ShowTuto", &InfoPanel::ShowTuto)
        .Operation("ActiveItem", &InfoPanel::ActiveItem)
        .Operation("ActiveAllItemCollected", &InfoPanel::ActiveAllItemCollected);
}
