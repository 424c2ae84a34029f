#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/TextGraphic.h"

// One tutorial line of the first play ("Move with the stick"): shown while the control it
// explains is on screen (the hands' line waits for the first hand), hidden while a panel it
// would sit on is open, and faded out for good once the player has used that control.
class TutorialLine : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 1.0f;

    engine::ObjectRef control;  // the joystick, the look area or a hand's button
    engine::Ref<engine::TextGraphic> text;
    std::vector<engine::ObjectRef> hiddenUnder;

    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<TutorialLine>& type);

  private:
    bool Useful() const;
    bool Covered() const;

    float fadeLeft_ = -1;  // seconds of fading left once the control was used
};

// Whether the player is working a touch control: the stick held or pushed or the look area
// dragged this frame, a button pressed at any time.
bool ControlInUse(const engine::SceneObject& control);
