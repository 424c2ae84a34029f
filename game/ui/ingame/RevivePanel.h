#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/StyledLabel.h"

namespace engine {
class World;
}

// The death screen of a chapter. While it is shown the whole game stands still; it counts ten
// real seconds down. A watched rewarded video puts the player back at the start of the current
// quest; running out of time (or giving up) sends the chapter's saved progress back to its
// first quest and the player to the main menu.
class RevivePanel : public engine::Component {
  public:
    // Raised before the chapter flow restages the quest, so the monsters are back at their
    // posts when the player reappears. Each world has its own listeners.
    static engine::Event<>& OnRevive(engine::World& world);
    static engine::Event<>& OnNoRevive(engine::World& world);

    engine::Ref<engine::StyledLabel> textTime;  // the seconds left

    static constexpr int kCountdownSeconds = 10;

    void OnActivate() override;
    void OnDeactivate() override;

    // Stops the countdown where it is and asks for a rewarded video; only a video watched to
    // its reward revives. Without one the panel stays as it is and the button can be pressed
    // again.
    void Revive();
    // Leaves for the main menu at once, the way the countdown's end does, so a player without
    // a video to watch is never left in a frozen level.
    void GiveUp();

    static void Reflect(engine::TypeBuilder<RevivePanel>& type);

  private:
    engine::Sequence Countdown();
    void ShowSecondsLeft(int seconds);
    void ReviveStep();
    void LeaveToMenu();
};
