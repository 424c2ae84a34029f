#include "game/interactables/SafeBarrier.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/core/Tags.h"
#include "game/core/TypeRegistration.h"
#include "game/player/HandShot.h"

void SafeBarrier::OnCreate() {
    FindComponentColliders();
}

void SafeBarrier::FindComponentColliders() {
    // The chapter flow may set a cleared quest up before this object's own creation step; the
    // pieces are found once, by whichever comes first, so a collapsed wall is not rebuilt.
    if (collidersFound_) return;
    collidersFound_ = true;
    componentColliders.assign(componentBodies.size(), nullptr);
    for (std::size_t i = 0; i < componentBodies.size(); ++i) {
        engine::Rigidbody* body = componentBodies[i].Get();
        engine::Collider* collider = body ? body->Object().GetComponent<engine::Collider>() : nullptr;
        if (!collider) {
            engine::log::Error("SafeBarrier '{}': piece {} has no rigid body with a collider",
                               Object().Name(), i);
            continue;
        }
        collider->SetEnabled(false);
        componentColliders[i] = collider;
    }
}

void SafeBarrier::OnTriggerEnter(const engine::Contact& contact) {
    // Only the mace on its way out breaks the wall; the body and the plain hands bounce off.
    if (!contact.other || !contact.other->CompareTag(Tags::RedHand)) return;
    HandShot* launcher = contact.other->GetComponentInParent<HandShot>();
    if (launcher && launcher->IsMaceShooting()) OnInteract();
}

void SafeBarrier::OnCollected(bool isInit) {
    FindComponentColliders();
    if (!isInit) GetWorld().Sequences().Start(CrumbleSound(), this);
    if (wallCollider) wallCollider->SetEnabled(false);
    engine::Random& random = GetWorld().GetRandom();
    for (std::size_t i = 0; i < componentBodies.size(); ++i) {
        if (i < componentColliders.size() && componentColliders[i]) componentColliders[i]->SetEnabled(true);
        engine::Rigidbody* body = componentBodies[i].Get();
        if (!body) continue;
        body->isKinematic = false;
        // Drawn in x, y, z order so a seeded run collapses the same way every time.
        float x = static_cast<float>(random.Range(0, kMaxPieceKick + 1));
        float y = static_cast<float>(random.Range(0, kMaxPieceKick + 1));
        float z = static_cast<float>(random.Range(0, kMaxPieceKick + 1));
        body->SetVelocity(body->Velocity() + engine::Vec3{x, y, z});
    }
}

engine::Sequence SafeBarrier::CrumbleSound() {
    SoundManager::Play(AudioKey::Mace_Hit);
    SoundManager::Play(AudioKey::Brick_Rolling);
    co_await engine::WaitSeconds{kRollingGapSeconds};
    SoundManager::Play(AudioKey::Brick_Rolling);
    co_await engine::WaitSeconds{kRollingGapSeconds};
    SoundManager::Play(AudioKey::Brick_Rolling);
}

void SafeBarrier::Reflect(engine::TypeBuilder<SafeBarrier>& type) {
    type.Base<CollectableObject>()
        .Field("wallCollider", &SafeBarrier::wallCollider)
        .Field("componentBodies", &SafeBarrier::componentBodies);
}

CLASPRIG_CONTENT_KIND(SafeBarrier);
