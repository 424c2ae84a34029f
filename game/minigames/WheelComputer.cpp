/*
 * Keeps the dial swinging until a play stops it, turns the pointer's angle into a sector and books
 * a win. SetUp_DefaultState hooks up the button and starts the first swing; from then on each
 * finished play starts the next one. isLoadingResult stays up from the stop until that restart.
 * intTrueAnswer serves both as the index of the next lamp and as the count that triggers the quest
 * report.
 */
#include "game/minigames/WheelComputer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/InteractableReflection.h"
#include "game/core/TypeRegistration.h"

void WheelComputer::SetUp_DefaultState(int index, bool defaultState) {
    PrepareWheel();
    intTrueAnswer = 0;
    indexInQuest = index;
    // A cleared quest's game counts as won, so later wins report nothing.
    if (defaultState) state_ = true;
}

void WheelComputer::PrepareWheel() {
    if (wheelButton != nullptr) {
        wheelButton->Init(this);
    } else {
        engine::log::Error("WheelComputer on '{}': wheelButton is not set; nothing can stop the wheel",
                           Object().Name());
    }
    if (wheel == nullptr) {
        engine::log::Error("WheelComputer on '{}': wheel is not set", Object().Name());
        return;
    }
    // Init comes first because StartWheel reads what it stores. The computer's speed and angles
    // replace those set on the dial itself.
    wheel->Init(speed, startPos, endPos);
    wheel->StartWheel();
}

void WheelComputer::OnActivate() {
    // Without an earlier deactivation there is nothing to restart; the first swing is left to
    // SetUp_DefaultState.
    if (!restartOnActivate_) return;
    restartOnActivate_ = false;
    // The stopped play can no longer lower this flag itself, and while it is up the button ignores
    // hands.
    isLoadingResult = false;
    if (wheel != nullptr) wheel->StartWheel();
}

void WheelComputer::OnDeactivate() {
    // Set even when no play was running, because the dial's swing ends with deactivation too.
    restartOnActivate_ = true;
}

void WheelComputer::OnInteract() {
    StartPlay();
}

void WheelComputer::TEST_OnInteract() {
    PrepareWheel();
}

void WheelComputer::test_StopWheel() {
    StartPlay();
}

void WheelComputer::StartPlay() {
    GetWorld().Sequences().Start(PlayWheelGame(), this);
}

MiniGameResult WheelComputer::CheckPos(engine::Vec3 checkPos) const {
    // The half circle from the dial's left end (z = -90) to its right end (z = 90) as 0..100.
    float theta = checkPos.z + 90.0f;
    // The dial reports angles in [0, 360), so the left half arrives as 270 to 360. For example, z
    // = 300 gives 390, then 30 degrees from the left end.
    if (theta > 180.0f) theta -= 360.0f;
    // 180 degrees make 100 percent, so 1.8 degrees are one percent; the 30 degrees above become
    // about 16.7.
    const float percent = theta / 1.8f;
    float sum = 0;
    for (std::size_t sector = 0; sector < resultValue.size(); ++sector) {
        sum += resultValue[sector];
        // The first running sum to reach the percentage names the sector, and a pointer exactly on
        // a border belongs to the earlier one. With the default widths the sums start 15, 22.2, so
        // 16.7 falls in sector 1, a win.
        if (sum >= percent) {
            // In the default table sectors 1, 3 and 5 win, together 24.3 percent of the half
            // circle.
            const bool win = sector % 2 == 1;
            engine::log::Info("{}", win ? "Win" : "Lose");
            return win ? MiniGameResult::Win : MiniGameResult::Lose;
        }
    }
    // Past the painted dial: the play has no result.
    return MiniGameResult::Draw;
}

engine::Sequence WheelComputer::PlayWheelGame() {
    isLoadingResult = true;
    const engine::Vec3 angles = wheel != nullptr ? wheel->StopWheel() : engine::Vec3{};
    const MiniGameResult result = CheckPos(angles);
    // A Draw matches neither branch, so the pointer swings again at once and nothing is counted.
    if (result == MiniGameResult::Lose) {
        co_await engine::WaitSeconds{kAfterLoseSeconds};
    } else if (result == MiniGameResult::Win) {
        co_await engine::WaitSeconds{kAfterWinSeconds};
        // Counted only after the pause, so a computer deactivated during those two seconds drops
        // the win along with the play.
        CountWin();
    }
    if (wheel != nullptr) wheel->StartWheel();
    isLoadingResult = false;
}

void WheelComputer::CountWin() {
    // Wins before the player has reached this quest light nothing and count nothing.
    const bool reached = quest_ == nullptr || !quest_->LiesAhead();
    if (reached) {
        // The count before this win is the lamp's index: the first win lights lamp 0. Wins past
        // the third still raise the count but have no lamp.
        if (intTrueAnswer < kLampCount) {
            const auto lamp = static_cast<std::size_t>(intTrueAnswer);
            if (lamp < renderers_.size() && renderers_[lamp] != nullptr && material_.size() > 1) {
                // A lamp wears its look as its first material.
                std::vector<engine::Asset<engine::Material>>& materials = renderers_[lamp]->materials;
                if (materials.empty()) {
                    materials.push_back(material_[1]);
                } else {
                    materials[0] = material_[1];
                }
            } else {
                // A missing lamp or material costs only the light; the win is still counted below.
                engine::log::Error("WheelComputer on '{}': no lamp {} or lit material to show the win",
                                   Object().Name(), lamp);
            }
        }
        intTrueAnswer += 1;
    }
    // CountWin adds at most one per play, so the count cannot skip past 2. If an uncounted win
    // finds it still at 2, state_ stops a second report.
    if (intTrueAnswer == kWinsToComplete) OnCollected();
}

void WheelComputer::OnCollected() {
    if (state_) return;
    // Set before the quest check, so IsWon holds even when there is no quest to tell.
    state_ = true;
    if (quest_ == nullptr) {
        engine::log::Error("WheelComputer on '{}': won with no quest to report to", Object().Name());
        return;
    }
    quest_->OnDoStep(indexInQuest);
}

void WheelComputer::Reflect(engine::TypeBuilder<WheelComputer>& type) {
    type.Base<engine::Component>()
        .Field("wheelButton", &WheelComputer::wheelButton)
        .Field("wheel", &WheelComputer::wheel)
        .Field("speed", &WheelComputer::speed)
        .Field("_renderers", &WheelComputer::renderers_)
        .Field("_material", &WheelComputer::material_)
        .Field("startPos", &WheelComputer::startPos)
        .Field("endPos", &WheelComputer::endPos)
        .Field("resultValue", &WheelComputer::resultValue)
        .Field("_state", &WheelComputer::state_, 0)
        .Field("indexInQuest", &WheelComputer::indexInQuest, 0)
        .Field("isLoadingResult", &WheelComputer::isLoadingResult, 0)
        .Field("intTrueAnswer", &WheelComputer::intTrueAnswer, 0)
        .Operation("CheckPos", &WheelComputer::CheckPos)
        .Operation("TEST_OnInteract", &WheelComputer::TEST_OnInteract)
        .Operation("test_StopWheel", &WheelComputer::test_StopWheel);
    ReflectInteractable(type);
}

CLASPRIG_GAME_TYPE(WheelComputer);
