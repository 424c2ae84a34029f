/*
 * Plays each turn as one sequence: it raises isLoadingResult, has the outcome drawn, shakes and
 * reveals both hands, books the score and, after a pause, resets for the next turn. The outcome is
 * settled before the hands start to shake, so the animation only shows what is already decided.
 * Play through the buttons relies on SetUp_DefaultState, which gives them their owner and codes
 * and sets the weights. Once state_ is set, further wins still raise the score but no longer reach
 * the quest.
 */
#include "game/minigames/RPSComputer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/ObjectTweens.h"
#include "game/core/InteractableReflection.h"
#include "game/core/LocalizeTerm.h"
#include "game/core/TypeRegistration.h"
#include "game/minigames/RockPaperScissors.h"
#include "game/services/AdsManager.h"
#include "game/ui/Translate.h"

namespace {

// Takes a zero-based index, one less than the answer code. An index outside the list is logged,
// and the image keeps the sprite it had.
void ShowPicture(engine::Image& image, const std::vector<engine::Asset<engine::Sprite>>& pictures,
                 int picture) {
    if (picture < 0 || picture >= static_cast<int>(pictures.size())) {
        engine::log::Error("RPSComputer: no hand picture {} on '{}' (it has {})", picture,
                           image.Object().Name(), pictures.size());
        return;
    }
    image.sprite = pictures[static_cast<std::size_t>(picture)];
}

}  // namespace

void RPSComputer::SetUp_DefaultState(int index, bool defaultState) {
    // Equal weights give each outcome 5 chances in 15, one in three, outside a test build.
    RockPaperScissors::SetRate(GetWorld(), 5, 5, 5);
    engine::Ref<RPSComputer> self = this;
    if (buttonRock != nullptr) buttonRock->Init(self, RockPaperScissors::kRock);
    if (buttonPaper != nullptr) buttonPaper->Init(self, RockPaperScissors::kPaper);
    if (buttonScissor != nullptr) buttonScissor->Init(self, RockPaperScissors::kScissors);
    winTimes = 0;
    loseTimes = 0;
    if (titleText != nullptr) {
        // The two names stand here only until the first turn's result, when PlayGameIE writes the
        // score into the same label.
        titleText->text = "<color=#D9D4A1>" + Translate(GetWorld(), LocalizeTerm::bot) +
                          "</color> <color=#FFFFFF>vs</color> <color=#20FF00>" +
                          Translate(GetWorld(), LocalizeTerm::you) + "</color>";
    }
    ResetState();
    indexInQuest = index;
    // A cleared quest's game counts as won, so a later third win reports nothing.
    if (defaultState) state_ = true;
}

void RPSComputer::OnInteract() {
    StartTurn();
}

void RPSComputer::TEST_INTERACT() {
    // The upper bound is passed as one past scissors, so that codes 1 to 3 can all come up.
    selectedAnswer = GetWorld().GetRandom().Range(RockPaperScissors::kRock, RockPaperScissors::kScissors + 1);
    RockPaperScissors::SetRate(GetWorld(), 5, 5, 5);
    StartTurn();
}

void RPSComputer::StartTurn() {
    GetWorld().Sequences().Start(PlayGameIE(), this);
}

void RPSComputer::OnActivate() {
    // If the flag is still up, the turn's sequence was stopped before its closing lines, so their
    // clean-up is done here. Without it the buttons would go on ignoring hands.
    if (!isLoadingResult) return;
    ResetState();
    isLoadingResult = false;
}

// Clears the answer, raises the buttons and stops the hands' tweens. Score, pictures and
// isLoadingResult stay as they are; PlayGameIE and OnActivate lower the flag themselves
// afterwards.
void RPSComputer::ResetState() {
    selectedAnswer = RockPaperScissors::kNoAnswer;
    for (const engine::Ref<RPSButton>& button : {buttonRock, buttonPaper, buttonScissor}) {
        if (button != nullptr) button->OnReset_Anim();
    }
    // After a full turn these tweens have already ended; the kill matters for a turn cut short,
    // whose shake could otherwise run into the next one.
    if (botImg != nullptr) engine::KillTweensOf(botImg->Object());
    if (playerImg != nullptr) engine::KillTweensOf(playerImg->Object());
}

// Swings the image out to the given angle and back, then swaps in the picture and turns it
// upright. Six legs of 0.15 s take 0.9 s, so the new picture shows shortly before the result line,
// which comes at 1.0 s.
void RPSComputer::ShakeAndReveal(engine::Ref<engine::Image> image, float degrees,
                                 const std::vector<engine::Asset<engine::Sprite>>& pictures, int picture) {
    if (image == nullptr) return;
    const engine::TweenOptions linear{.ease = engine::Ease::Linear};
    // The picture is copied: the computer may be gone by the time the shake ends.
    engine::Asset<engine::Sprite> reveal;
    if (picture >= 0 && picture < static_cast<int>(pictures.size())) {
        reveal = pictures[static_cast<std::size_t>(picture)];
    } else {
        // The empty reveal lets the shake play as usual; at its end the image simply keeps its
        // current sprite.
        engine::log::Error("RPSComputer on '{}': no hand picture {} (it has {})", Object().Name(), picture,
                           pictures.size());
    }
    engine::TweenOptions shake = linear;
    shake.loops = kShakeLegs;
    shake.loopType = engine::LoopType::Yoyo;
    shake.onComplete = [image, reveal, linear] {
        if (image == nullptr) return;
        if (reveal) image->sprite = reveal;
        engine::DoLocalRotate(image->Object(), engine::Quat::Euler(0, 0, 0), kShakeSeconds, linear);
    };
    engine::DoLocalRotate(image->Object(), engine::Quat::Euler(0, 0, degrees), kShakeSeconds, shake);
}

engine::Sequence RPSComputer::PlayGameIE() {
    // Raised before the first wait, so a second hand arriving during the turn is turned away by
    // RPSButton.
    isLoadingResult = true;
    if (resultText != nullptr) resultText->text = Translate(GetWorld(), LocalizeTerm::playing);

    const MiniGameResult result = RockPaperScissors::Fight(GetWorld(), selectedAnswer);
    const int playerPicture = selectedAnswer - 1;
    // Fight returns only the result, so the bot's gesture is worked out again from it. If rock (1)
    // wins, GetBotAnswer gives 3 and the picture index is 2, scissors.
    const int botPicture = RockPaperScissors::GetBotAnswer(result, selectedAnswer) - 1;

    // Both hands shake as rock, whatever was drawn; the real gestures appear only when the shake
    // ends.
    if (playerImg != nullptr) ShowPicture(*playerImg, playerHand, 0);
    if (botImg != nullptr) ShowPicture(*botImg, botHand, 0);
    // The opposite signs make the two hands tilt in opposite directions.
    ShakeAndReveal(playerImg, kShakeDegrees, playerHand, playerPicture);
    ShakeAndReveal(botImg, -kShakeDegrees, botHand, botPicture);

    co_await engine::WaitSeconds{kRevealSeconds};

    std::string line;
    switch (result) {
        case MiniGameResult::Draw:
            line = Translate(GetWorld(), LocalizeTerm::draw);
            break;
        case MiniGameResult::Lose:
            loseTimes += 1;
            line = Translate(GetWorld(), LocalizeTerm::you_lose);
            if (AdsManager::Instance != nullptr) AdsManager::Instance->ShowInterstitial();
            break;
        case MiniGameResult::Win:
            // Wins only count once the player has reached the computer's quest.
            if (quest_ == nullptr || !quest_->LiesAhead()) winTimes += 1;
            line = Translate(GetWorld(), LocalizeTerm::you_win);
            break;
    }
    if (resultText != nullptr) resultText->text = line;
    // Must follow the result line, because OnCollected overwrites that text with the win3 message.
    // A fourth or later win gets here too and is stopped by state_.
    if (result == MiniGameResult::Win && winTimes >= kWinsToComplete) OnCollected();

    if (resultText != nullptr) {
        engine::DoPunchScale(resultText->Object(), engine::Vec3{-0.105f, 0.11f, 1.0f}, 1.0f, 4, 0.1f,
                             {.ease = engine::Ease::OutCirc});
    }
    // The bot's score on the left, the player's on the right.
    if (titleText != nullptr) {
        titleText->text =
            fmt::format("<color=#D9D4A1>{0}</color> <color=#FFFFFF>-</color> <color=#20FF00>{1}</color>",
                        loseTimes, winTimes);
    }

    co_await engine::WaitSeconds{kResultSeconds};

    ResetState();
    isLoadingResult = false;
}

void RPSComputer::OnCollected() {
    if (state_) return;
    // Set before the quest is looked up, so a win without a quest still counts as won and its
    // error is logged once.
    state_ = true;
    if (resultText != nullptr)
        resultText->text = "<color=#20FF00>" + Translate(GetWorld(), LocalizeTerm::win3) + "</color>";
    if (quest_ == nullptr) {
        engine::log::Error("RPSComputer on '{}': won with no quest to report to", Object().Name());
        return;
    }
    quest_->OnDoStep(indexInQuest);
}

void RPSComputer::Reflect(engine::TypeBuilder<RPSComputer>& type) {
    type.Base<engine::Component>()
        .Field("buttonRock", &RPSComputer::buttonRock)
        .Field("buttonPaper", &RPSComputer::buttonPaper)
        .Field("buttonScissor", &RPSComputer::buttonScissor)
        .Field("playerImg", &RPSComputer::playerImg)
        .Field("botImg", &RPSComputer::botImg)
        .Field("titleText", &RPSComputer::titleText)
        .Field("resultText", &RPSComputer::resultText)
        .Field("playerHand", &RPSComputer::playerHand)
        .Field("botHand", &RPSComputer::botHand)
        .Field("_state", &RPSComputer::state_, 0)
        .Field("indexInQuest", &RPSComputer::indexInQuest, 0)
        .Field("winTimes", &RPSComputer::winTimes, 0)
        .Field("loseTimes", &RPSComputer::loseTimes, 0)
        .Field("selectedAnswer", &RPSComputer::selectedAnswer, 0)
        .Field("isLoadingResult", &RPSComputer::isLoadingResult, 0)
        .Operation("TEST_INTERACT", &RPSComputer::TEST_INTERACT);
    ReflectInteractable(type);
}

CLASPRIG_GAME_TYPE(RPSComputer);
