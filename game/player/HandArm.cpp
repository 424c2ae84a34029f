#include "game/player/HandArm.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"

namespace {

// Closer than this the arm has no direction worth turning to.
constexpr float kFolded = 1e-3f;

}  // namespace

// The hands fly by tweens, which move after this step: the arm waits for the frame's end.
void HandArm::OnAfterFrame() {
    engine::Ref<HandArm> self = this;
    GetWorld().AtEndOfFrame([self] {
        if (HandArm* arm = self.Get()) arm->Reach();
    });
}

void HandArm::Reach() {
    engine::SceneObject* target = hand.Get();
    if (target == nullptr) return;
    engine::SceneObject& arm = Object();
    const engine::Vec3 gap = target->Position() - arm.Position();
    const float length = gap.Length();
    if (length < kFolded) {
        arm.SetLocalScale({1, 1, 0});
        return;
    }
    arm.SetRotation(engine::Quat::LookRotation(gap / length));
    arm.SetLocalScale({1, 1, length});
}

void HandArm::Reflect(engine::TypeBuilder<HandArm>& type) {
    type.Base<engine::Component>().Field("hand", &HandArm::hand);
}

CLASPRIG_GAME_TYPE(HandArm);
