/*
 * Exposes the free items' mesh list to reflection and registers the type by name.
 */
#include "game/data/AdsItemInforSO.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

void AdsItemInforSO::Reflect(engine::TypeBuilder<AdsItemInforSO>& type) {
    type.Field("meshRenderersAdsItem", &AdsItemInforSO::meshRenderersAdsItem);
}

CLASPRIG_GAME_TYPE(AdsItemInforSO);
