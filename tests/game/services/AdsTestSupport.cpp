/*
 * Builds the game run first, then sets test mode on its world.
 */
#include "AdsTestSupport.h"

namespace ads_test {

AdsRun::AdsRun(std::optional<bool> testMode) : GameRun(game_test::kGameContent) {
    AdsManager::SetTestModeForTesting(World(), testMode);
}

}  // namespace ads_test
