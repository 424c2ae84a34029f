#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/StyledLabel.h"
#include "game/core/BaseQuest.h"
#include "game/core/IInteractableObject.h"
#include "game/minigames/RPSButton.h"

// The in-level rock-paper-scissors computer. A hand on one of its buttons plays a turn: both
// hands on the screen shake, reveal, and the result and score show. Three wins counted while
// its quest is current report the quest's step; every loss asks for an interstitial.
class RPSComputer : public engine::Component, public IInteractableObject {
  public:
    engine::Ref<RPSButton> buttonRock;
    engine::Ref<RPSButton> buttonPaper;
    engine::Ref<RPSButton> buttonScissor;
    engine::Ref<engine::Image> playerImg;
    engine::Ref<engine::Image> botImg;
    engine::Ref<engine::StyledLabel> titleText;
    engine::Ref<engine::StyledLabel> resultText;
    // Pictures by gesture: 0 rock, 1 paper, 2 scissors.
    std::vector<engine::Asset<engine::Sprite>> playerHand;
    std::vector<engine::Asset<engine::Sprite>> botHand;

    // The player's gesture for the turn, or none.
    int selectedAnswer = -1;
    // A turn is playing; buttons are ignored meanwhile.
    bool isLoadingResult = false;

    static constexpr int kWinsToComplete = 3;
    static constexpr float kShakeSeconds = 0.15f;
    static constexpr int kShakeLegs = 6;
    static constexpr float kShakeDegrees = 15.0f;
    static constexpr float kRevealSeconds = 1.0f;
    static constexpr float kResultSeconds = 1.0f;

    using IInteractableObject::SetUp_DefaultState;
    void SetUp_DefaultState(int index, bool defaultState) override;
    // Plays a turn with whatever answer is selected; play itself comes through the buttons.
    void OnInteract() override;
    // A designer hook: a random gesture at even odds.
    void TEST_INTERACT();
    // Starts a turn for the selected answer.
    void StartTurn();

    // A turn cut short by deactivation is dropped: the computer comes back ready to play.
    void OnActivate() override;

    bool IsWon() const { return state_; }
    int WinTimes() const { return winTimes; }
    int LoseTimes() const { return loseTimes; }

    static void Reflect(engine::TypeBuilder<RPSComputer>& type);

  private:
    void ResetState();
    void OnCollected();
    void ShakeAndReveal(engine::Ref<engine::Image> image, float degrees,
                        const std::vector<engine::Asset<engine::Sprite>>& pictures, int picture);
    engine::Sequence PlayGameIE();

    bool state_ = false;
    int indexInQuest = 0;
    int winTimes = 0;
    int loseTimes = 0;
};
