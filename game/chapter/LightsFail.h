#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// A scare the chapter scripts play at a quest change: every lamp of `room` stutters, goes
// dark for a long moment and comes back. While a lamp is out its bulb wears `bulbOff` in
// place of its glowing material, so no lit bulb hangs in the dark. However it ends (done,
// started again, or cut short with the chapter), every lamp it put out is lit again.
class LightsFail : public engine::Component {
  public:
    engine::ObjectRef room;
    engine::Asset<engine::Material> bulbOff;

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

    // A lamp it put out, and the glowing materials its fitting wore before.
    struct Lamp {
        engine::Ref<engine::Light> light;
        engine::Ref<engine::MeshRenderer> fitting;
        std::vector<engine::Asset<engine::Material>> litMaterials;
    };
    void Remember(engine::Light& light);

    std::vector<Lamp> lamps_;
    engine::SequenceId running_;
    bool failing_ = false;
};
