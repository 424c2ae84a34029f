/*
 * Publishes the model list under its field name, the string that asset data must match.
 */
#include "game/chapter/AdsItemInforSO.h"

#include "engine/core/Reflection.h"

void AdsItemInforSO::Reflect(engine::TypeBuilder<AdsItemInforSO>& type) {
    type.Field("meshRenderersAdsItem", &AdsItemInforSO::meshRenderersAdsItem);
}
