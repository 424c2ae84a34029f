#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/Light.h"

// A scare the chapter scripts play at a quest change: every lamp of `room` stutters, goes
// dark for a long moment and comes back. However it ends (done, started again, or cut short
// with the chapter), every lamp it put out is lit again.
class LightsFail : public engine::Component {
  public:
    engine::ObjectRef room;

    // The dark moment, in scaled seconds from the first stutter to the lamps' return.
    static constexpr float kDarkSeconds = 1.6f;

    void Fail();
    bool IsDark() const { return failing_; }

    void OnDeactivate() override;

    static void Reflect(engine::TypeBuilder<LightsFail>& type);

  private:
    engine::Sequence Stutter();
    void SetLit(bool lit);
    void Restore();

    std::vector<engine::Ref<engine::Light>> lamps_;
    engine::SequenceId running_;
    bool failing_ = false;
};
