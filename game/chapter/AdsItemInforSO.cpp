#include "game/chapter/AdsItemInforSO.h"

void ItemMesh::Reflect(engine::TypeBuilder<ItemMesh>& type) {
    type.Field("name", &ItemMesh::name).Field("file", &ItemMesh::file).Field("color", &ItemMesh::color);
}

void AdsItemInforSO::Reflect(engine::TypeBuilder<AdsItemInforSO>& type) {
    type.Field("meshRenderersAdsItem", &AdsItemInforSO::meshRenderersAdsItem);
}
