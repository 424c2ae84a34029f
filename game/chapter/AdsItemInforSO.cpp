#include "game/chapter/AdsItemInforSO.h"

void AdsItemInforSO::Reflect(engine::TypeBuilder<AdsItemInforSO>& type) {
    type.Field("meshRenderersAdsItem", &AdsItemInforSO::meshRenderersAdsItem);
}
