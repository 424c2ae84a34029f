#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"

class StretchHand;

// The faint dot at the centre of the view, where a fired hand flies: shown only while a hand is
// ready to fire, so an empty-handed player or one whose hands are out sees a clean view.
class AimDot : public engine::Component {
  public:
    engine::Ref<StretchHand> stretchHand;
    engine::ObjectRef dot;

    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<AimDot>& type);
};
