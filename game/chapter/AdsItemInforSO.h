#pragma once

#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

// The looks of the free items that advert pickups hand out: entry k is the model of item id k.
struct AdsItemInforSO {
    std::vector<engine::Asset<engine::Mesh>> meshRenderersAdsItem;

    static void Reflect(engine::TypeBuilder<AdsItemInforSO>& type);
};
