#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleProbe.h"
#include "engine/physics/WorldState.h"

namespace engine {
namespace {

using SweepFor = bullet::CapsuleProbe::SweepFor;
using Contacts = bullet::CapsuleProbe::ContactsFor;

constexpr float kSkin = CharacterMotor::kSkinWidth;
// Ground probe while airborne: just past the skin, so that landing is noticed but a character
// a hand's width above the floor is still falling.
constexpr float kAirGroundProbe = 0.05f;
constexpr int kMaxMoveSweeps = 6;
constexpr int kMaxOverlapPasses = 3;
// Deeper than this into a body counts as inside it.
constexpr float kOverlapTolerance = 1e-4f;
constexpr float kMinMove = 1e-5f;
// A step is climbed by at least this much forward motion, even at a crawl, so the capsule's
// round bottom gets onto the step's edge instead of stalling against it.
constexpr float kMinStepForward = 0.02f;
// How an edge under the round bottom of the capsule is told from a slope: a short ray down
// just inside the edge finds the surface the edge belongs to.
constexpr float kEdgeProbeHeight = 0.05f;
constexpr float kEdgeInset = 0.02f;

float SaneRadius(float radius) {
    if (std::isfinite(radius) && radius > 0.01f) return radius;
    log::Error("CharacterMotor: capsule radius {} is not a usable size; using 0.5", radius);
    return 0.5f;
}

float SaneHeight(float height, float radius) {
    if (std::isfinite(height) && height >= 2 * radius) return height;
    log::Error("CharacterMotor: capsule height {} is below twice the radius; using {}", height, 2 * radius);
    return 2 * radius;
}

Quat SaneRotation(Quat rotation, Quat fallback) {
    float lengthSquared =
        rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w;
    if (!std::isfinite(lengthSquared) || lengthSquared < 1e-12f) return fallback;
    return rotation.Normalized();
}

// Takes away the part of v that runs into a surface with normal n; on the ground, what is
// left runs along the crease between the ground and the obstruction.
Vec3 Block(Vec3 v, Vec3 obstruction, bool grounded, Vec3 groundNormal) {
    if (Dot(v, obstruction) >= 0) return v;
    if (grounded) {
        Vec3 crease = Cross(groundNormal, obstruction).Normalized();
        if (crease.LengthSquared() > 0) return crease * Dot(v, crease);
    }
    return ProjectOnPlane(v, obstruction);
}

}  // namespace

CharacterMotor::CharacterMotor(PhysicsWorld& world, float capsuleRadius, float capsuleHeight, Vec3 position,
                               Quat rotation)
    : world_(world), radius_(SaneRadius(capsuleRadius)), height_(SaneHeight(capsuleHeight, radius_)) {
    if (!IsFinite(position)) {
        log::Error("CharacterMotor: start position is not finite; using the origin");
        position = Vec3::Zero();
    }
    position_ = previousPosition_ = position;
    rotation_ = previousRotation_ = SaneRotation(rotation, Quat::Identity());

    BodyDesc desc;
    desc.shape = ShapeDesc::Capsule(radius_, height_, {0, height_ * 0.5f, 0});
    desc.position = position_;
    desc.rotation = rotation_;
    desc.kinematic = true;
    body_ = world_.Add(desc);
    probe_ = std::make_unique<bullet::CapsuleProbe>(
        *world_.state_, radius_, height_, [this](const bullet::BodySlot& slot) { return Accepts(slot); });
}

bool CharacterMotor::CapsuleFits(float height) const {
    height = SaneHeight(height, radius_);
    bullet::CapsuleProbe probe(*world_.state_, radius_, height,
                               [this](const bullet::BodySlot& slot) { return Accepts(slot); });
    std::vector<BodyContact> contacts;
    probe.Contacts(Contacts::Overlaps, position_ + CharacterUp() * (height * 0.5f), rotation_, 0.0f,
                   contacts);
    return std::none_of(contacts.begin(), contacts.end(),
                        [](const BodyContact& contact) { return contact.separation < -kOverlapTolerance; });
}

bool CharacterMotor::SetCapsuleHeight(float height) {
    height = SaneHeight(height, radius_);
    if (height > height_ && !CapsuleFits(height)) return false;
    height_ = height;
    world_.SetShape(body_, ShapeDesc::Capsule(radius_, height_, {0, height_ * 0.5f, 0}));
    probe_ = std::make_unique<bullet::CapsuleProbe>(
        *world_.state_, radius_, height_, [this](const bullet::BodySlot& slot) { return Accepts(slot); });
    restingOnGround_ = false;
    return true;
}

CharacterMotor::~CharacterMotor() {
    if (world_.IsValid(body_)) world_.Remove(body_);
}

void CharacterMotor::SetController(ICharacterController* controller) {
    controller_ = controller;
}

bool CharacterMotor::Accepts(const bullet::BodySlot& slot) const {
    const bullet::BodySlot* own = world_.state_->Find(body_);
    if (&slot == own || slot.trigger) return false;
    int ownLayer = own ? own->layer : 0;
    if (!world_.state_->LayersCollide(ownLayer, slot.layer)) return false;
    BodyId id = bullet::WorldState::IdOf(slot.body.get());
    return !controller_ || controller_->IsColliderValidForCollisions(id);
}

Vec3 CharacterMotor::CenterAt(Vec3 feet) const {
    return feet + CharacterUp() * (height_ * 0.5f);
}

bool CharacterMotor::IsStableNormal(Vec3 normal) const {
    float limit = Cos(std::clamp(maxStableSlopeDegrees, 0.0f, 90.0f) * kDegToRad);
    return Dot(normal, CharacterUp()) >= limit - 1e-5f;
}

CharacterMotor::GroundVerdict CharacterMotor::JudgeGround(const bullet::SweepHit& hit) const {
    GroundVerdict verdict{IsStableNormal(hit.normal), hit.normal};
    Vec3 up = CharacterUp();
    if (verdict.stable || Dot(hit.normal, up) <= 0.01f) return verdict;
    // The round bottom may rest on an edge, whose contact normal leans far over even when the
    // surface behind the edge is flat: judge by that surface instead.
    Vec3 inward = -ProjectOnPlane(hit.normal, up).Normalized();
    Vec3 origin = hit.point + up * kEdgeProbeHeight + inward * kEdgeInset;
    auto surface = probe_->EdgeRay(origin, -up, kEdgeProbeHeight * 2);
    if (surface && IsStableNormal(surface->normal)) verdict = {true, surface->normal};
    return verdict;
}

CharacterMotor::Advance CharacterMotor::AdvanceToHit(Vec3 direction, const bullet::SweepHit& hit) const {
    // Stop short so that the skin is left along the surface's normal, however slanting the
    // approach; if the skin was already thinner, restore it by backing out along the normal.
    float approach = std::max(-Dot(direction, hit.normal), 0.0f);
    float travel = std::max(0.0f, hit.distance - kSkin / std::max(approach, 0.1f));
    float clearance = (hit.distance - travel) * approach;
    return {direction * travel + hit.normal * std::max(0.0f, kSkin - clearance), travel};
}

void CharacterMotor::Simulate(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        if (dt != 0) log::Error("CharacterMotor::Simulate: dt {} is not a positive time; no step", dt);
        return;
    }
    previousPosition_ = position_;
    previousRotation_ = rotation_;
    ungroundThisStep_ = false;

    if (controller_) controller_->BeforeCharacterUpdate(dt);
    // The bodies around the capsule answer the overlap test and the ground probe; when none
    // of them moved and neither did the capsule, both answers are the last step's.
    bool surroundingsUnchanged = probe_->Gather(CenterAt(position_), rotation_, StandingReach());
    bool resting = restingOnGround_ && surroundingsUnchanged && ungroundTimer_ <= 0;
    bool pushedOut = !resting && ResolveOverlaps();
    lastGrounding_ = grounding_;
    if (resting) {
        ++world_.state_->counts.groundProbesReused;
        GroundVerdict verdict = ReportGround(lastGround_);
        if (controller_)
            controller_->OnGroundHit(lastGround_.body, verdict.normal, lastGround_.point, verdict.stable);
    } else {
        ProbeGround(dt);
    }
    if (controller_) controller_->PostGroundingUpdate(dt);

    Vec3 groundedAt = position_;
    Quat groundedRotation = rotation_;
    if (controller_) {
        Quat rotation = rotation_;
        controller_->UpdateRotation(rotation, dt);
        rotation_ = SaneRotation(rotation, rotation_);
        Vec3 velocity = velocity_;
        controller_->UpdateVelocity(velocity, dt);
        if (IsFinite(velocity)) {
            velocity_ = velocity;
        } else {
            log::Error(
                "CharacterMotor::Simulate: the controller gave a non-finite velocity; the character stops");
            velocity_ = Vec3::Zero();
        }
    }
    Move(dt);
    restingOnGround_ = grounding_.isStableOnGround && !pushedOut && !MustUnground() &&
                       position_ == groundedAt && rotation_ == groundedRotation;
    world_.MoveKinematic(body_, position_, rotation_);
    if (discreteCollisionEvents) ReportTouchingBodies();
    probe_->Scatter();
    if (controller_) controller_->AfterCharacterUpdate(dt);
}

float CharacterMotor::StandingReach() const {
    return std::max(groundSnapDistance, kAirGroundProbe) + kSkin;
}

bool CharacterMotor::ResolveOverlaps() {
    // Something that moved into the capsule (a door, the monster) pushes it out, deepest first.
    bool pushed = false;
    for (int pass = 0; pass < kMaxOverlapPasses; ++pass) {
        contacts_.clear();
        probe_->Contacts(Contacts::Overlaps, CenterAt(position_), rotation_, 0.0f, contacts_);
        const BodyContact* deepest = nullptr;
        for (const BodyContact& contact : contacts_) {
            if (!deepest || contact.separation < deepest->separation) deepest = &contact;
        }
        if (!deepest || deepest->separation > -kOverlapTolerance) return pushed;
        position_ += deepest->normal * (kSkin - deepest->separation);
        pushed = true;
        // The push is a touch even when the walk that follows leaves the body behind (a
        // monster running into a player who walks on): reported as one, with this step's.
        const bullet::BodySlot* own = world_.state_->Find(body_);
        const bullet::BodySlot* other = world_.state_->Find(deepest->body);
        if (own && other) world_.state_->NoteTouch(*own, *other, deepest->point, deepest->normal);
    }
    return pushed;
}

void CharacterMotor::ProbeGround(float dt) {
    if (ungroundTimer_ > 0) {
        ungroundTimer_ = std::max(0.0f, ungroundTimer_ - dt);
        grounding_ = {};
        return;
    }
    Vec3 up = CharacterUp();
    float distance =
        lastGrounding_.isStableOnGround ? std::max(groundSnapDistance, kAirGroundProbe) : kAirGroundProbe;
    auto hit = probe_->Sweep(SweepFor::Ground, CenterAt(position_), rotation_, -up * distance);
    if (!hit) {
        grounding_ = {};
        return;
    }
    lastGround_ = {hit->body, hit->point, JudgeGround(*hit)};
    GroundVerdict verdict = ReportGround(lastGround_);
    if (verdict.stable) position_ += AdvanceToHit(-up, *hit).offset;
    if (controller_) controller_->OnGroundHit(hit->body, verdict.normal, hit->point, verdict.stable);
}

// The controller may overrule the find's stability; the grounding is its verdict.
CharacterMotor::GroundVerdict CharacterMotor::ReportGround(const GroundFind& find) {
    GroundVerdict verdict = find.verdict;
    if (controller_)
        controller_->ProcessHitStabilityReport(find.body, verdict.normal, find.point, verdict.stable);
    grounding_ = {true, verdict.stable, verdict.normal, find.point, find.body};
    return verdict;
}

void CharacterMotor::Move(float dt) {
    Vec3 up = CharacterUp();
    bool grounded = grounding_.isStableOnGround && !ungroundThisStep_;
    Vec3 groundNormal = grounding_.groundNormal;
    Vec3 remaining = velocity_ * dt;
    Vec3 planes[kMaxMoveSweeps];
    int planeCount = 0;
    // Every sweep of the move, the climb of a step included, stays this close to the capsule.
    if (remaining.Length() >= kMinMove)
        probe_->Gather(CenterAt(position_), rotation_,
                       remaining.Length() + std::max(maxStepHeight, 0.0f) + kMinStepForward + 3 * kSkin);

    for (int sweep = 0; sweep < kMaxMoveSweeps; ++sweep) {
        float length = remaining.Length();
        if (length < kMinMove) return;
        Vec3 direction = remaining / length;
        auto hit = probe_->Sweep(SweepFor::Move, CenterAt(position_), rotation_, remaining);
        if (!hit) {
            position_ += remaining;
            return;
        }
        // The round bottom can meet an edge at a walkable angle; on the ground such an edge is
        // a step, and higher than the step height it is a wall.
        bool stable = IsStableNormal(hit->normal) &&
                      !(grounded && Dot(hit->point - position_, up) > maxStepHeight + kSkin);
        if (controller_) {
            controller_->ProcessHitStabilityReport(hit->body, hit->normal, hit->point, stable);
            controller_->OnMovementHit(hit->body, hit->normal, hit->point, stable);
        }
        Advance advance = AdvanceToHit(direction, *hit);
        position_ += advance.offset;
        remaining = direction * (length - advance.travel);

        if (grounded && !stable && TryStepUp(remaining, groundNormal)) continue;

        Vec3 normal = hit->normal;
        if (stable && !ungroundThisStep_) {
            if (grounded) {
                // Onto another walkable surface (the foot of a ramp): keep speed and heading.
                remaining = GetDirectionTangentToSurface(remaining, normal) * remaining.Length();
                velocity_ = GetDirectionTangentToSurface(velocity_, normal) * velocity_.Length();
            } else {
                // Landing: the fall stops, the run goes on.
                remaining = Block(remaining, normal, false, normal);
                velocity_ = Block(velocity_, normal, false, normal);
            }
            grounded = true;
            groundNormal = normal;
        } else {
            // On the ground an unwalkable obstacle blocks only sideways, so walking into a wall
            // or a too-steep slope neither climbs it nor lifts the character off the ground.
            if (grounded) {
                Vec3 sideways = ProjectOnPlane(normal, up).Normalized();
                if (sideways.LengthSquared() > 0) normal = sideways;
            }
            remaining = Block(remaining, normal, grounded, groundNormal);
            velocity_ = Block(velocity_, normal, grounded, groundNormal);
        }

        // Two obstacles at once (a corner): follow their crease, or stop if that leads into a third.
        for (int i = 0; i < planeCount; ++i) {
            if (Dot(remaining, planes[i]) >= -1e-6f) continue;
            Vec3 crease = Cross(planes[i], normal).Normalized();
            remaining = crease * Dot(remaining, crease);
            velocity_ = crease * Dot(velocity_, crease);
            for (int j = 0; j < planeCount; ++j) {
                if (j != i && Dot(remaining, planes[j]) < -1e-6f) {
                    remaining = velocity_ = Vec3::Zero();
                    break;
                }
            }
            break;
        }
        planes[planeCount++] = normal;
    }
}

bool CharacterMotor::TryStepUp(Vec3& remaining, Vec3& groundNormal) {
    if (!(maxStepHeight > 0)) return false;
    Vec3 up = CharacterUp();
    Vec3 forward = ProjectOnPlane(remaining, up);
    float forwardLength = forward.Length();
    if (forwardLength < kMinMove) return false;
    Vec3 direction = forward / forwardLength;

    // Up as far as the step height (or the ceiling) allows, forward over the step, down onto it.
    float rise = maxStepHeight;
    if (auto ceiling = probe_->Sweep(SweepFor::StepUp, CenterAt(position_), rotation_, up * maxStepHeight)) {
        rise = std::max(0.0f, ceiling->distance - kSkin);
    }
    if (rise < kMinMove) return false;
    Vec3 raised = position_ + up * rise;

    float reach = std::max(forwardLength, kMinStepForward);
    float travel = reach;
    if (auto wall = probe_->Sweep(SweepFor::StepUp, CenterAt(raised), rotation_, direction * reach)) {
        travel = std::max(0.0f, wall->distance - kSkin);
    }
    if (travel < kMinStepForward * 0.5f) return false;
    Vec3 ahead = raised + direction * travel;

    auto landing = probe_->Sweep(SweepFor::StepUp, CenterAt(ahead), rotation_, -up * (rise + 2 * kSkin));
    if (!landing) return false;
    // Landing on the edge of something taller than a step is not a step; nor is landing back
    // on the ground the character stands on, which a wall met at a slant would otherwise give
    // as a tiny step forward after each slide.
    float landingHeight = Dot(landing->point - position_, up);
    if (landingHeight > maxStepHeight + kSkin || landingHeight <= kSkin) return false;
    GroundVerdict verdict = JudgeGround(*landing);
    if (controller_) {
        controller_->ProcessHitStabilityReport(landing->body, verdict.normal, landing->point, verdict.stable);
    }
    if (!verdict.stable) return false;

    position_ = ahead - up * std::max(0.0f, landing->distance - kSkin);
    remaining = direction * std::max(0.0f, forwardLength - travel);
    groundNormal = verdict.normal;
    return true;
}

void CharacterMotor::ReportTouchingBodies() {
    contacts_.clear();
    probe_->Contacts(Contacts::Touches, CenterAt(position_), rotation_, PhysicsWorld::kTouchDistance,
                     contacts_);
    for (const BodyContact& contact : contacts_)
        controller_->OnDiscreteCollisionDetected(contact.body);
}

void CharacterMotor::SetPositionAndRotation(Vec3 position, Quat rotation, bool bypassInterpolation) {
    if (!IsFinite(position)) {
        log::Error("CharacterMotor::SetPositionAndRotation: position is not finite; ignored");
        return;
    }
    // Interpolation glides from where the character was shown last, unless it is bypassed.
    previousPosition_ = bypassInterpolation ? position : position_;
    previousRotation_ = bypassInterpolation ? SaneRotation(rotation, rotation_) : rotation_;
    position_ = position;
    rotation_ = SaneRotation(rotation, rotation_);
    world_.SetPose(body_, position_, rotation_);
}

void CharacterMotor::SetVelocity(Vec3 velocity) {
    if (!IsFinite(velocity)) {
        log::Error("CharacterMotor::SetVelocity: velocity is not finite; ignored");
        return;
    }
    velocity_ = velocity;
}

Vec3 CharacterMotor::InterpolatedPosition(float alpha) const {
    return Lerp(previousPosition_, position_, std::clamp(alpha, 0.0f, 1.0f));
}

Quat CharacterMotor::InterpolatedRotation(float alpha) const {
    return Slerp(previousRotation_, rotation_, std::clamp(alpha, 0.0f, 1.0f));
}

void CharacterMotor::ForceUnground(float seconds) {
    ungroundTimer_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    ungroundThisStep_ = true;
}

Vec3 CharacterMotor::GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal) const {
    Vec3 right = Cross(direction, CharacterUp());
    Vec3 tangent = Cross(surfaceNormal, right).Normalized();
    // Straight up or down has no heading to keep; fall back to the plain projection.
    if (tangent.LengthSquared() == 0)
        tangent = ProjectOnPlane(direction, surfaceNormal.Normalized()).Normalized();
    return tangent;
}

}  // namespace engine
