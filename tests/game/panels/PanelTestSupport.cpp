#include "PanelTestSupport.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/services/AdsManager.h"

namespace panels_test {

// Rounds to the nearest frame, as truncating a quotient just under a whole number would lose one.
int FramesIn(float seconds) {
    return static_cast<int>(std::lround(seconds / game_test::kFrameTime));
}

PanelRun::PanelRun(const std::vector<Stored>& stored, const std::string& chapter, bool waitForAdverts)
    : GameRun(game_test::kFixtureContent, stored) {
    AdsManager::SetTestModeForTesting(World(), false);
    if (AdsManager::Instance == nullptr) World().CreateObject("AdsManager").AddComponent<AdsManager>();
    Frames(1);  // its start-up
    Load(chapter);
    if (!waitForAdverts) return;
    // The fixture has no advert settings, so the defaults apply: every advert fills within a
    // few real seconds.
    for (int frame = 0;
         frame < FramesIn(10) && !(Ads().IsInterstitialReady() && Ads().IsRewardedVideoAvailable()); ++frame)
        Frames(1);
    EXPECT_TRUE(Ads().IsInterstitialReady());
    EXPECT_TRUE(Ads().IsRewardedVideoAvailable());
}

std::string PanelRun::Text(const std::string& pathAndComponent) {
    return Drive("get " + pathAndComponent + " text")["value"].get<std::string>();
}

}  // namespace panels_test
