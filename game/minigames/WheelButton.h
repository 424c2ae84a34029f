#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"

class WheelComputer;

// The wheel computer's big button: a flying hand that enters it stops the pointer.
class WheelButton : public engine::Component {
  public:
    void Init(engine::Ref<WheelComputer> owner);
    engine::Ref<WheelComputer> Owner() const { return owner_; }

    void OnTriggerEnter(const engine::Contact& contact) override;

    static void Reflect(engine::TypeBuilder<WheelButton>& type);

  private:
    engine::Ref<WheelComputer> owner_;
};
