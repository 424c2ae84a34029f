#include "game/player/HandShot.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/SoundManager.h"
#include "game/core/Tags.h"
#include "game/core/TypeRegistration.h"

using engine::Vec3;

namespace {

// Flights go at constant speed: out and back take distance / handSpeed seconds each.
engine::TweenOptions Flight(std::function<void()> onComplete) {
    return {.ease = engine::Ease::Linear, .onComplete = std::move(onComplete)};
}

}  // namespace

void HandShot::OnActivate() {
    isShot_ = false;
    isReadyToShot_ = true;
    // The hand is home whenever its launcher is switched on.
    startPos_ = hand->LocalPosition();
    canShoot_ = true;
}

void HandShot::OnFirstFrame() {
    originRotation = hand->LocalRotation();
}

bool HandShot::MaceShown() const {
    engine::SceneObject* mace = maceHand.Get();
    return mace && mace->ActiveSelf();
}

void HandShot::KillHandTween() {
    if (!handTween_.IsNull()) GetWorld().Service<engine::TweenSystem>().Kill(handTween_);
    handTween_ = {};
}

void HandShot::Shoot() {
    if (!canShoot_) return;  // still flying out
    if (isShot_) {
        Recall();
    } else if (isReadyToShot_) {
        Fire();
    }
    // Otherwise the hand is on its way home and the press is lost.
}

void HandShot::Fire() {
    canShoot_ = false;
    isShot_ = true;
    isReadyToShot_ = false;

    if (!CastAimRay(hit)) {
        // Nothing to reach: the press is lost and the hand never leaves.
        canShoot_ = true;
        isShot_ = false;
        isReadyToShot_ = true;
        return;
    }

    if (MaceShown()) isMaceShooting = true;
    SoundManager::Play(AudioKey::Clasprig_Shoot, hand->Position());

    KillHandTween();
    engine::Ref<HandShot> self = this;
    handTween_ = engine::DoMove(*hand, hit.point, hit.distance / handSpeed, Flight([self] {
        if (HandShot* shot = self.Get()) shot->Arrive();
    }));
}

void HandShot::Recall() {
    isShot_ = false;
    SoundManager::Play(AudioKey::Clasprig_Shoot, hand->Position());

    hand->SetParent(&Object(), /*keepWorldPose=*/true);
    float distance = engine::Distance(startPos_, hand->LocalPosition());

    KillHandTween();
    engine::Ref<HandShot> self = this;
    handTween_ = engine::DoLocalMove(*hand, startPos_, distance / handSpeed, Flight([self] {
        if (HandShot* shot = self.Get()) shot->isReadyToShot_ = true;
    }));

    hand->SetLocalRotation(originRotation);
}

void HandShot::Arrive() {
    handTween_ = {};
    canShoot_ = true;
    // Stuck on: the hand rides along with whatever it hit.
    if (engine::SceneObject* target = hit.collider.Get()) hand->SetParent(target, /*keepWorldPose=*/true);
    isMaceShooting = false;

    engine::SceneObject* target = hit.object.Get();
    if (!target) {
        // Destroyed during the flight: nothing to hold on to, come home.
        Recall();
        return;
    }
    if (target->CompareTag(Tags::FreeItem) || MaceShown()) {
        Recall();
        return;
    }
    if (target->CompareTag(Tags::Holdable)) return;  // held until the next press
    if (!target->CompareTag(Tags::Decor)) return;    // stuck until the next press

    Recall();
    if (type == Hand::Blue) {
        PushObject(hit);
    } else {
        float distance = engine::Distance(startPos_, hand->LocalPosition());
        Vec3 position = fpsCam->Position() + fpsCam->Forward() * kPullDistance;
        PullObject(hit, position, distance / handSpeed);
    }
}

bool HandShot::CastAimRay(AimHit& result) const {
    engine::RaycastHit ray;
    if (!engine::Physics::Raycast(GetWorld(), fpsCam->Position(), fpsCam->Forward(), kAimDistance,
                                  1u << kAimLayer, ray))
        return false;
    result.point = ray.point;
    result.normal = ray.normal;
    result.distance = ray.distance;
    result.collider = ray.object;
    result.object = ray.rigidbodyObject ? ray.rigidbodyObject : ray.object;
    return true;
}

void HandShot::PushObject(const AimHit& target) {
    // Into the surface that was hit, away from the player; a decor object without a body of
    // its own cannot be pushed.
    engine::SceneObject* object = target.collider.Get();
    engine::Rigidbody* body = object ? object->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) {
        engine::log::Error("HandShot: the decor object '{}' has no rigid body to push",
                           object ? object->Name() : std::string("(gone)"));
        return;
    }
    body->AddForce(target.normal * -kPushForce);
}

void HandShot::PullObject(const AimHit& target, Vec3 position, float speed) {
    // The tweening library's own ease, unlike the hand's constant-speed flight.
    engine::DoMove(*target.object, position, speed);
}

void HandShot::ShowWeapon(Hand weapon) {
    redHand->SetActive(false);
    if (weapon == Hand::Mace) maceHand->SetActive(true);
}

void HandShot::Reflect(engine::TypeBuilder<HandShot>& type) {
    type.Base<engine::Component>()
        .Field("type", &HandShot::type)
        .Field("hand", &HandShot::hand)
        .Field("maceHand", &HandShot::maceHand)
        .Field("redHand", &HandShot::redHand)
        .Field("fpsCam", &HandShot::fpsCam)
        .Field("handSpeed", &HandShot::handSpeed)
        .Property("IsMaceShooting", &HandShot::IsMaceShooting)
        .Property("IsShot", &HandShot::IsShot)
        .Property("IsReadyToShot", &HandShot::IsReadyToShot)
        .Property("CanShoot", &HandShot::CanShoot)
        .Operation("Shoot", &HandShot::Shoot)
        .Operation("ShowWeapon", &HandShot::ShowWeapon);
}

CLASPRIG_GAME_TYPE(HandShot);
