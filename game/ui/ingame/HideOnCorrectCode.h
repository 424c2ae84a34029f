#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"

// Put on the key's code panel: the code is of no more use once it opened its door, so the
// panel goes with the first correct code entered after it was shown, instead of staying over
// the quests that follow.
class HideOnCorrectCode : public engine::Component {
  public:
    void OnFirstFrame() override;

    static void Reflect(engine::TypeBuilder<HideOnCorrectCode>& type);
};
