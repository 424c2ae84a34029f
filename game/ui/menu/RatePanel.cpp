/*
 * Takes a star rating, paints the stars and either opens the store page or shows a short thank-you
 * before closing. OnClick paints and passes the count to Rate, which picks the branch and records
 * that the player has rated. Both branches end in Close, which also sets the run's put-off flag
 * that the menu checks before offering the prompt.
 */
#include "game/ui/menu/RatePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/UrlOpener.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"
#include "game/data/SettingType.h"

#ifndef CLASPRIG_APPLICATION_ID
#error "CLASPRIG_APPLICATION_ID (the store's application id) is set by the build"
#endif

std::string RatePanel::StoreLink() {
    // The left side is made a std::string so that + joins the texts.
    return std::string("market://details?id=") + CLASPRIG_APPLICATION_ID;
}

void RatePanel::OnClick(int star) {
    rateStar_ = star;
    if (sprites.size() < 2) {
        engine::log::Error("RatePanel on '{}': needs an empty and a filled star sprite, has {}",
                           Object().Name(), sprites.size());
    } else {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            // With star = 3, indexes 0, 1 and 2 get the filled sprite and the rest the empty one.
            if (stars[i] != nullptr) stars[i]->sprite = sprites[static_cast<int>(i) < star ? 1 : 0];
        }
    }
    Rate(rateStar_);
}

void RatePanel::Rate(int rateStar) {
    rateStar_ = rateStar;
    // Zero means no rating: nothing closes and nothing is recorded.
    if (rateStar == 0) return;
    // With the default threshold of 4, ratings 1 to 3 get the thank-you, and 4 or more goes to the
    // store.
    if (rateStar < minStarToOpenStore) {
        GetWorld().Sequences().Start(CoClose(), this);
    } else {
        LaunchRateGame();
    }
    if (GameDataManager::Instance != nullptr && GameDataManager::Instance->settingData != nullptr) {
        GameDataManager::Instance->settingData->Set_SettingData(SettingType::Review, true);
    } else {
        engine::log::Error("RatePanel: no settings record to remember the rating in");
    }
}

void RatePanel::LaunchRateGame() {
    Close();
    engine::OpenUrl(GetWorld(), StoreLink());
}

engine::Sequence RatePanel::CoClose() {
    engine::SceneObject* thanks = goThanks.Get();
    if (thanks != nullptr) thanks->SetActive(true);
    // Real time: the thank-you must go away even over a frozen game.
    co_await engine::WaitRealSeconds{1.0f};
    // Looked up again rather than reusing `thanks`, since the object may have been destroyed
    // during the wait.
    if (engine::SceneObject* stillThere = goThanks.Get()) stillThere->SetActive(false);
    Close();
}

void RatePanel::Close() {
    GetWorld().State<RatingPromptSession>().putOff = true;
    Object().SetActive(false);
}

// LaunchRateGame and CoClose are not listed, as they are reached through Rate.
void RatePanel::Reflect(engine::TypeBuilder<RatePanel>& type) {
    type.Base<engine::Component>()
        .Field("goThanks", &RatePanel::goThanks)
        .Field("stars", &RatePanel::stars)
        .Field("minStarToOpenStore", &RatePanel::minStarToOpenStore)
        .Field("sprites", &RatePanel::sprites)
        .Operation("OnClick", &RatePanel::OnClick)
        .Operation("Rate", &RatePanel::Rate)
        .Operation("Close", &RatePanel::Close);
}

CLASPRIG_GAME_TYPE(RatePanel);
