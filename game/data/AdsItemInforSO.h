#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/Mesh.h"

// The looks of the free items that advert pickups hand out: entry k is the model of item id k.
struct AdsItemInforSO {
    std::vector<engine::Asset<engine::Mesh>> meshRenderersAdsItem;

    static void Reflect(engine::TypeBuilder<AdsItemInforSO>& type);
};
