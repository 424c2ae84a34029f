#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/StyledLabel.h"
#include "game/ui/LanguageWatch.h"
#include "game/ui/menu/ChapterMenuItem.h"
#include "game/ui/menu/RatePanel.h"

// The main menu: which chapter the play button starts, the monster's picture revealed with
// footsteps, the menu music, the music and sound switches, and the rating prompt on some visits.
class MenuUI : public engine::Component {
  public:
    engine::Ref<ChapterMenuItem> chapter;
    engine::Ref<RatePanel> ratePanel;  // inactive in the scene until shown
    engine::Ref<engine::StyledLabel> titleMusic;
    engine::Ref<engine::StyledLabel> titleSound;
    engine::Ref<engine::StyledLabel> textMusic;
    engine::Ref<engine::StyledLabel> textSound;
    engine::Ref<engine::Image> grimbleImage;
    int chapterId = 0;

    // Bound to the menu's buttons.
    void LoadGameScene();
    void ToggleSound();
    void ToggleMusic();
    // The music and sound switches as the sound manager holds them; the settings panel's
    // close button calls it too, since the panel changes the same switches.
    void ShowSwitches();
    // Listener of the chapter list's selections.
    void SetChapterId(int id);

    // Whether a menu visit after `playTimes` chapter starts offers the rating prompt.
    static bool ShouldOfferRating(int playTimes, bool rated);

    void OnFirstFrame() override;
    // The switches and the selected chapter's caption follow a change of language at once.
    void OnFrame() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<MenuUI>& type);

  private:
    void RevealGrimble();
    // Gives a switch's labels the look of its state.
    void ShowSwitch(engine::StyledLabel* state, engine::StyledLabel* title, bool on, const char* which);

    LanguageWatch language_;
};
