#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/BaseQuest.h"
#include "game/core/IInteractableObject.h"
#include "game/core/MiniGameResult.h"
#include "game/minigames/Wheel.h"
#include "game/minigames/WheelButton.h"

// The in-level wheel computer: a hand on its button stops the swinging pointer, and a pointer
// on a winning sector lights the next lamp. Two wins counted while its quest is current report
// the quest's step. After every play the pointer swings again from its start.
class WheelComputer : public engine::Component, public IInteractableObject {
  public:
    engine::Ref<WheelButton> wheelButton;
    engine::Ref<Wheel> wheel;
    float speed = 0;                                            // seconds per sweep, handed to the dial
    std::vector<engine::Ref<engine::MeshRenderer>> renderers_;  // the lamps, lit in order
    std::vector<engine::Asset<engine::Material>> material_;     // element 1 is a lit lamp
    engine::Vec3 startPos{0, 0, 0};
    engine::Vec3 endPos{0, 0, 180};
    // Sector widths in percent of the half circle, in dial order; odd sectors win. The dial's
    // artwork is painted to match.
    std::vector<float> resultValue{15.0f, 7.2f, 20.0f, 2.6f, 28.4f, 14.5f, 12.8f};

    // A play is in progress; the button is ignored meanwhile.
    bool isLoadingResult = false;
    // Wins counted so far.
    int intTrueAnswer = 0;

    static constexpr int kWinsToComplete = 2;
    static constexpr int kLampCount = 3;
    static constexpr float kAfterLoseSeconds = 0.5f;
    static constexpr float kAfterWinSeconds = 2.0f;

    using IInteractableObject::SetUp_DefaultState;
    void SetUp_DefaultState(int index, bool defaultState) override;
    // Stops the pointer and plays; play itself comes through the button.
    void OnInteract() override;
    void StartPlay();

    // Where a pointer at these Euler angles points: Win, Lose, or Draw for beyond the dial.
    MiniGameResult CheckPos(engine::Vec3 checkPos) const;

    // Designer hooks: restart the swing without touching the count; stop it and play.
    void TEST_OnInteract();
    void test_StopWheel();

    // Deactivation stops a play midway and the dial's swing; activated again, the computer
    // drops the play and swings from its start, ready to play.
    void OnActivate() override;
    void OnDeactivate() override;

    bool IsWon() const { return state_; }

    static void Reflect(engine::TypeBuilder<WheelComputer>& type);

  private:
    void PrepareWheel();
    void CountWin();
    void OnCollected();
    engine::Sequence PlayWheelGame();

    bool state_ = false;
    int indexInQuest = 0;
    bool restartOnActivate_ = false;
};
