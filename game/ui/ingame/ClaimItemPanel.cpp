/*
 * Offers a picked-up item as a single piece or, for a rewarded video, as three. UpdateUI records
 * the item id and has to run before either choice, since both collect and display that id; opening
 * the panel separately starts the delayed reveal of the decline button. Either choice adds to the
 * saved progress, shows the item on the info panel and closes this panel.
 */
#include "game/ui/ingame/ClaimItemPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/ingame/IngamePanelManager.h"

void ClaimItemPanel::OnActivate() {
    // Every opening hides the decline button again, also for a second pickup.
    GetWorld().Sequences().Start(RevealDeclineButton(), this);
}

engine::Sequence ClaimItemPanel::RevealDeclineButton() {
    SetDeclineButtonShown(false);
    co_await engine::WaitRealSeconds{kDeclineDelaySeconds};
    SetDeclineButtonShown(true);
}

void ClaimItemPanel::SetDeclineButtonShown(bool shown) {
    if (noThankButton == nullptr) {
        engine::log::Error("ClaimItemPanel on '{}': noThankButton is not set", Object().Name());
        return;
    }
    noThankButton->SetActive(shown);
}

void ClaimItemPanel::UpdateUI(int itemId) {
    // Stored before the checks, so an item without an icon is still collected under its own id.
    itemId_ = itemId;
    // With 3 sprites, ids 0 to 2 pass, while 3 and -1 are logged and leave the old icon.
    if (itemId < 0 || static_cast<std::size_t>(itemId) >= sprites.size()) {
        engine::log::Error(
            "ClaimItemPanel on '{}': no sprite for item {} ({} sprites); the icon stays as it was",
            Object().Name(), itemId, sprites.size());
        return;
    }
    if (itemIcon == nullptr) {
        engine::log::Error("ClaimItemPanel on '{}': itemIcon is not set", Object().Name());
        return;
    }
    itemIcon->sprite = sprites[static_cast<std::size_t>(itemId)];
}

void ClaimItemPanel::WatchAdsx3() {
    // Test mode grants the three items at once, so it needs neither a video nor an ads manager.
    if (AdsManager::IsTestMode(GetWorld())) {
        GrantThree();
        return;
    }
    if (AdsManager::Instance == nullptr) {
        engine::log::Error("ClaimItemPanel: no ads manager, so no video can grant three items");
        return;
    }
    // The video may close after the scene was left; the handle tells.
    engine::Ref<ClaimItemPanel> self = this;
    // No skip action is passed, so a video closed before its reward was earned runs nothing of
    // this panel: it stays open and grants nothing. The same holds when no video is available.
    AdsManager::Instance->ShowRewardedVid([self] {
        if (self == nullptr) {
            engine::log::Info("ClaimItemPanel: an item video closed after its panel was gone");
            return;
        }
        self->GrantThree();
    });
}

void ClaimItemPanel::GrantThree() {
    Collect(itemId_, 3);
    ShowOnInfoPanel();
    Object().SetActive(false);
}

void ClaimItemPanel::WatchAdsNoThank() {
    // Saved before the advert takes the screen.
    Collect(itemId_, 1);
    ShowOnInfoPanel();
    Object().SetActive(false);
    // ShowInterstitial itself does nothing in test mode or with interstitials removed, so neither
    // is checked here. A missing manager costs only the advert; the item is already collected.
    if (AdsManager::Instance != nullptr) AdsManager::Instance->ShowInterstitial();
}

void ClaimItemPanel::Collect(int id, int quantity) {
    if (GameDataManager::Instance == nullptr || GameDataManager::Instance->playerData == nullptr) {
        engine::log::Error("ClaimItemPanel: no saved progress to add {} of item {} to", quantity, id);
        // Only the collecting is given up: the callers still go on to the info panel and close
        // this one.
        return;
    }
    GameDataManager::Instance->playerData->CollectItem(id, quantity);
}

void ClaimItemPanel::ShowOnInfoPanel() {
    engine::Ref<IngamePanelManager> panels = IngamePanelManager::Instance();
    if (panels == nullptr || panels->infoPanel == nullptr) {
        engine::log::Error("ClaimItemPanel: no info panel to show item {} on", itemId_);
        return;
    }
    panels->infoPanel->ActiveItem(itemId_);
}

void ClaimItemPanel::Reflect(engine::TypeBuilder<ClaimItemPanel>& type) {
    type.Base<engine::Component>()
        .Field("itemIcon", &ClaimItemPanel::itemIcon)
        .Field("noThankButton", &ClaimItemPanel::noThankButton)
        .Field("sprites", &ClaimItemPanel::sprites)
        .Property("_itemId", &ClaimItemPanel::ItemId)
        .Operation("UpdateUI", &ClaimItemPanel::UpdateUI)
        .Operation("WatchAdsx3", &ClaimItemPanel::WatchAdsx3)
        .Operation("WatchAdsNoThank", &ClaimItemPanel::WatchAdsNoThank);
}

CLASPRIG_GAME_TYPE(ClaimItemPanel);
