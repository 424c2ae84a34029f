#include "game/ui/ingame/RevivePanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ChapterFlow.h"
#include "game/core/SceneNames.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"
#include "game/services/AdsManager.h"

namespace {

struct ReviveEvents {
    engine::Event<> onRevive;
    engine::Event<> onNoRevive;
};

}  // namespace

engine::Event<>& RevivePanel::OnRevive(engine::World& world) {
    return world.State<ReviveEvents>().onRevive;
}

engine::Event<>& RevivePanel::OnNoRevive(engine::World& world) {
    return world.State<ReviveEvents>().onNoRevive;
}

void RevivePanel::OnActivate() {
    // The countdown's first step runs now, so "10" is on screen from the first frame shown.
    GetWorld().Sequences().Start(Countdown(), this);
    GetWorld().GetTime().timeScale = 0;
}

void RevivePanel::OnDeactivate() {
    // The one place the freeze ends, after a revive and after giving up alike.
    GetWorld().GetTime().timeScale = 1;
}

engine::Sequence RevivePanel::Countdown() {
    int secondsLeft = kCountdownSeconds;
    ShowSecondsLeft(secondsLeft);
    while (secondsLeft > 0) {
        // Real time: the panel itself holds the time scale at 0.
        co_await engine::WaitRealSeconds{1.0f};
        --secondsLeft;
        ShowSecondsLeft(secondsLeft);
    }
    LeaveToMenu();
}

void RevivePanel::ShowSecondsLeft(int seconds) {
    if (textTime == nullptr) {
        engine::log::Error("RevivePanel on '{}': textTime is not set; the countdown runs unseen",
                           Object().Name());
        return;
    }
    textTime->text = std::to_string(seconds);
}

void RevivePanel::Revive() {
    GetWorld().Sequences().StopOwnedBy(this);
    if (AdsManager::Instance == nullptr) {
        engine::log::Error("RevivePanel: no ads manager, so no video can revive the player");
        return;
    }
    // The panel may be gone (scene left) by the time the video closes; a handle tells.
    engine::Ref<RevivePanel> self = this;
    AdsManager::Instance->ShowRewardedVid([self] {
        if (self == nullptr) {
            engine::log::Info("RevivePanel: a revive video closed after its panel was gone");
            return;
        }
        self->ReviveStep();
    });
}

void RevivePanel::ReviveStep() {
    OnRevive(GetWorld()).Raise();
    if (ChapterFlow* flow = ChapterFlowOf(GetWorld())) {
        flow->ResetCurrentQuest();
    } else {
        engine::log::Error("RevivePanel: no chapter flow to restage the current quest");
    }
    Object().SetActive(false);
}

void RevivePanel::GiveUp() {
    GetWorld().Sequences().StopOwnedBy(this);
    LeaveToMenu();
}

void RevivePanel::LeaveToMenu() {
    // Hidden first, so the menu starts with time running.
    Object().SetActive(false);
    if (GameDataManager::Instance != nullptr && GameDataManager::Instance->playerData != nullptr) {
        PlayerData& progress = *GameDataManager::Instance->playerData;
        // The saved chapter, which need not be the one being replayed, restarts from its first
        // quest.
        progress.Set_CurrentPlayerData(progress.Get_CurrentPlayerData().first, 0);
    } else {
        engine::log::Error("RevivePanel: no saved progress to send back to the first quest");
    }
    if (AdsManager::Instance != nullptr) AdsManager::Instance->ShowInterstitial();
    if (engine::SceneManager* scenes = GetWorld().TryService<engine::SceneManager>()) {
        scenes->LoadScene(SceneNames::kHome);
    } else {
        engine::log::Error("RevivePanel: no scene manager to load '{}'", SceneNames::kHome);
    }
    OnNoRevive(GetWorld()).Raise();
}

void RevivePanel::Reflect(engine::TypeBuilder<RevivePanel>& type) {
    type.Base<engine::Component>()
        .Field("textTime", &RevivePanel::textTime)
        .Operation("Revive", &RevivePanel::Revive)
        .Operation("GiveUp", &RevivePanel::GiveUp);
}

CLASPRIG_GAME_TYPE(RevivePanel);
