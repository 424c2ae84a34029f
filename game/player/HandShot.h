#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/tween/TweenId.h"
#include "game/core/Hand.h"

// One launcher of the backpack: fires its hand along the line of sight, flies it at constant
// speed to what the aim ray hit, and decides by that object's tag whether the hand comes
// straight back, stays holding on, or pushes (blue) or pulls (red) a decor object.
//
// States (canShoot_, isShot_, isReadyToShot_): Home (1,0,1), Flying out (0,1,0),
// Attached (1,1,0), Returning (1,0,0). Only Home and Attached act on a press.
class HandShot : public engine::Component {
  public:
    // Only layer 3 stops the aim ray: the level objects the hands can reach.
    static constexpr int kAimLayer = 3;
    static constexpr float kAimDistance = 500;
    static constexpr float kPushForce = 500;
    // A pulled decor object stops this far in front of the camera.
    static constexpr float kPullDistance = 1.5f;

    Hand type = Hand::Blue;
    engine::ObjectRef hand;
    engine::ObjectRef maceHand;
    engine::ObjectRef redHand;
    engine::ObjectRef fpsCam;
    float handSpeed = 30;

    // The last aim hit; the object is the one whose tag decides what the hand does.
    struct AimHit {
        engine::Vec3 point;
        engine::Vec3 normal;
        float distance = 0;
        engine::ObjectRef collider;  // the hit collider's own object: the hand sticks to it
        engine::ObjectRef object;    // the object of the collider's rigid body, or the collider's
    };

    void OnActivate() override;
    void OnFirstFrame() override;

    // Fires the hand when it is home, calls it back when it is attached, else ignores the press.
    void Shoot();
    // Puts the weapon in the red hand's place (the mace).
    void ShowWeapon(Hand weapon);
    bool IsMaceShooting() const { return isMaceShooting; }

    bool IsShot() const { return isShot_; }
    bool IsReadyToShot() const { return isReadyToShot_; }
    bool CanShoot() const { return canShoot_; }
    const AimHit& LastHit() const { return hit; }

    static void Reflect(engine::TypeBuilder<HandShot>& type);

  private:
    void Fire();
    void Recall();
    void Arrive();
    void PushObject(const AimHit& target);
    void PullObject(const AimHit& target, engine::Vec3 position, float speed);
    bool CastAimRay(AimHit& result) const;
    bool MaceShown() const;
    void KillHandTween();

    bool isShot_ = false;
    bool isReadyToShot_ = false;
    bool isMaceShooting = false;
    bool canShoot_ = false;
    engine::Vec3 startPos_;
    engine::Quat originRotation;
    AimHit hit;
    engine::TweenId handTween_;
};
