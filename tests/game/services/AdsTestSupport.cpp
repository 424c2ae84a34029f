/*
 * The test-mode override is set once the base run exists and cleared before that run is torn down.
 */
#include "AdsTestSupport.h"

namespace ads_test {

AdsRun::AdsRun(std::optional<bool> testMode) : GameRun(game_test::kGameContent) {
    AdsManager::SetTestModeForTesting(testMode);
}

AdsRun::~AdsRun() {
    AdsManager::SetTestModeForTesting(std::nullopt);
}

}  // namespace ads_test
