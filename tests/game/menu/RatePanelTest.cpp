// The rating prompt: stars fill up to the one tapped, low ratings get a thank-you for a real
// second, high ones open the store page, and only a rating (never a close) is remembered.

#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/runtime/UrlOpener.h"
#include "engine/ui/Image.h"
#include "game/data/GameDataManager.h"
#include "game/data/SettingType.h"
#include "game/ui/menu/RatePanel.h"

namespace {

using game_test::ProgressText;
using menu_test::FramesIn;
using menu_test::MenuRun;
using menu_test::SettingsText;

const std::string kPanel = "/Menu/Rate";

// Opens the prompt the way the menu does: on the visit after the first start.
MenuRun PromptRun() {
    return MenuRun(
        {{"PlayerData", ProgressText(0, 0, {}, 1)}, {"PlayerSetting", SettingsText(true, true, false)}});
}

bool Reviewed() {
    return GameDataManager::Instance->settingData->Get_SettingData(SettingType::Review);
}

class OpenedLinks {
  public:
    explicit OpenedLinks(engine::World& world)
        : world_(world),
          id_(engine::OnUrlOpened(world).Add([this](const std::string& url) { links.push_back(url); })) {}
    ~OpenedLinks() { engine::OnUrlOpened(world_).Remove(id_); }
    std::vector<std::string> links;

  private:
    engine::World& world_;
    engine::ListenerId id_;
};

TEST(RatePanel, LowRatingsThankForARealSecondAndHighOnesOpenTheStorePage) {
    for (int star = 1; star <= 5; ++star) {
        SCOPED_TRACE(testing::Message() << star << " stars");
        MenuRun run = PromptRun();
        ASSERT_TRUE(run.IsActive(kPanel));
        OpenedLinks opened(run.World());
        const bool opensStore = star >= 4;  // the shipped prompt's threshold

        run.Tap(kPanel + "/Stars/Star " + std::to_string(star));
        std::vector<std::string> filled;
        for (int i = 1; i <= 5; ++i) {
            auto* image = run.Find(kPanel + "/Stars/Star " + std::to_string(i)).GetComponent<engine::Image>();
            filled.push_back(image->sprite.Name());
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(filled[i], i < star ? "sprites/Star Full" : "sprites/Star Empty") << "star " << i + 1;
        EXPECT_TRUE(Reviewed());

        if (opensStore) {
            EXPECT_FALSE(run.IsActive(kPanel));
            EXPECT_EQ(opened.links, std::vector<std::string>{RatePanel::StoreLink()});
            continue;
        }
        EXPECT_TRUE(opened.links.empty());
        EXPECT_TRUE(run.IsActive(kPanel + "/Thanks"));
        // The thank-you runs on real time: a frozen game does not hold it up.
        run.World().GetTime().timeScale = 0;
        run.Frames(FramesIn(0.9f));
        EXPECT_TRUE(run.IsActive(kPanel));
        run.Frames(FramesIn(0.2f));
        EXPECT_FALSE(run.IsActive(kPanel + "/Thanks"));
        EXPECT_FALSE(run.IsActive(kPanel));
    }
}

TEST(RatePanel, StoreLinkNamesTheBuildsApplicationId) {
    EXPECT_EQ(RatePanel::StoreLink(), std::string("market://details?id=") + CLASPRIG_TEST_APPLICATION_ID);
}

TEST(RatePanel, LaterIsRememberedForTheRestOfTheRunOnly) {
    // A visit on which the prompt is offered (the third chapter start), twice in one run.
    const std::vector<game_test::GameRun::Stored> third{{"PlayerData", ProgressText(0, 0, {}, 3)},
                                                        {"PlayerSetting", SettingsText(true, true, false)}};
    {
        MenuRun run(third);
        ASSERT_TRUE(run.IsActive(kPanel));
        run.Tap(kPanel + "/Later");
        run.Load("Home");
        run.Frames(2);
        EXPECT_FALSE(run.IsActive(kPanel)) << "asked again in the same run";
        EXPECT_FALSE(Reviewed());
    }
    // The next run asks again.
    MenuRun run(third);
    EXPECT_TRUE(run.IsActive(kPanel));
}

TEST(RatePanel, ClosingOrAZeroRatingLeavesTheFlagUnset) {
    {
        MenuRun run = PromptRun();
        run.Tap(kPanel + "/Later");
        EXPECT_FALSE(run.IsActive(kPanel));
        EXPECT_FALSE(Reviewed());
    }
    {
        MenuRun run = PromptRun();
        OpenedLinks opened(run.World());
        run.Drive("call /Menu/Rate RatePanel Rate 0");
        run.Frames(FramesIn(1.5f));
        EXPECT_TRUE(run.IsActive(kPanel));
        EXPECT_FALSE(run.IsActive(kPanel + "/Thanks"));
        EXPECT_TRUE(opened.links.empty());
        EXPECT_FALSE(Reviewed());
    }
}

}  // namespace
