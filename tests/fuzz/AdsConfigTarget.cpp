// The ads configuration read from its JSON text.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/core/Log.h"
#include "engine/services/AdConfig.h"

namespace fuzz {

int AdsConfig(const std::uint8_t* data, std::size_t size) {
    engine::log::SetEchoToStderr(false);
    engine::ParseAdConfig(AsText(data, size), "ads.json");
    engine::log::TakeLines();
    return 0;
}

}  // namespace fuzz
