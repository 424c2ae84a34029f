/*
 * Gives a pickup the model of the item it offers and turns the player's touch into an offer on the
 * claim panel. The id ties both halves together: on creation it selects the mesh from the shared
 * item descriptions, and on contact it tells the panel what to show. No quest is involved, and the
 * pickup stores nothing about having been touched beyond its object being inactive.
 */
#include "game/interactables/AdsItem.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/Tags.h"
#include "game/core/TypeRegistration.h"
#include "game/data/AdsItemInforSO.h"
#include "game/data/GameDataManager.h"
#include "game/ui/ingame/IngamePanelManager.h"

void AdsItem::OnCreate() {
    if (!meshRenderer_) {
        engine::log::Error("AdsItem '{}' has no mesh filter to show item {} with", Object().Name(), id);
        return;
    }
    const engine::Asset<AdsItemInforSO>& infor = GameDataManager::Instance->adsItemInfor;
    // The negative test has to come before the cast to size_t below, which would turn -1 into a
    // huge index. With ten models, ids 0 to 9 pass and 10 is logged, leaving the mesh as it was.
    if (!infor || id < 0 || id >= static_cast<int>(infor->meshRenderersAdsItem.size())) {
        engine::log::Error("AdsItem '{}': the item descriptions hold no model for item {}", Object().Name(),
                           id);
        return;
    }
    meshRenderer_->mesh = infor->meshRenderersAdsItem[static_cast<std::size_t>(id)];
}

void AdsItem::OnTriggerEnter(const engine::Contact& contact) {
    if (!contact.other || !contact.other->CompareTag(Tags::Player)) return;
    engine::Ref<IngamePanelManager> panels = IngamePanelManager::Instance();
    panels->ActiveClaimPanel(true);
    panels->claimPanel->UpdateUI(id);
    Object().SetActive(false);
}

void AdsItem::Reflect(engine::TypeBuilder<AdsItem>& type) {
    type.Base<engine::Component>().Field("id", &AdsItem::id).Field("_meshRenderer", &AdsItem::meshRenderer_);
}

CLASPRIG_CONTENT_KIND(AdsItem);
