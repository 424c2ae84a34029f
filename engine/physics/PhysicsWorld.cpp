/*
 * Turns calls made with BodyId handles into operations on Bullet rigid bodies held in the slots of
 * one shared WorldState. Input is checked first: stale handles and unusable numbers are logged,
 * then ignored or replaced. Setters change the slot and then have the state insert, extract or
 * refresh the body, so slot and Bullet world agree before the next query. Step advances Bullet,
 * compares touching pairs with those of the step before, and buffers the resulting events until
 * TakeEvents collects them. Rays and contact tests run between steps and read poses as last set.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/WorldQueries.h"
#include "engine/physics/WorldState.h"

namespace engine {
namespace {

using bullet::BodySlot;
using bullet::FromBt;
using bullet::ToBt;

// Longer rays lose precision in Bullet's fractions; no level is anywhere near this size.
constexpr float kMaxRayLength = 10000.0f;
// Bullet applies damping as (1 - d) to the power of dt, so a freely spinning body loses about 5%
// of its spin per second.
constexpr float kAngularDamping = 0.05f;

// Normalises the rotation (identity when unusable); false when the position is unusable.
bool SanePose(const char* operation, Vec3 position, Quat& rotation) {
    float lengthSquared =
        rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w;
    // A NaN or infinite component makes the sum non-finite, so one test covers all four. The lower
    // bound is on the squared length: quaternions shorter than 1e-6 cannot be normalised reliably.
    if (!std::isfinite(lengthSquared) || lengthSquared < 1e-12f) {
        log::Error("PhysicsWorld::{}: rotation is not a usable quaternion; using the identity", operation);
        rotation = Quat::Identity();
    } else {
        rotation = rotation.Normalized();
    }
    // The rotation has been repaired by now even if the position fails, which lets Add keep it and
    // replace only the position.
    if (IsFinite(position)) return true;
    log::Error("PhysicsWorld::{}: position ({}, {}, {}) is not finite", operation, position.x, position.y,
               position.z);
    return false;
}

// Only reports; the caller picks the fallback. Add uses layer 0, while SetLayer and
// SetLayerCollision leave things as they were.
bool SaneLayer(const char* operation, int layer) {
    if (layer >= 0 && layer < kPhysicsLayerCount) return true;
    log::Error("PhysicsWorld::{}: layer {} is outside 0..{}", operation, layer, kPhysicsLayerCount - 1);
    return false;
}

// Whether a body already stands at this pose, allowing for the rounding of Bullet's rotation
// matrix; a scene that writes every transform back each step must not disturb resting bodies.
bool SamePose(const btTransform& current, Vec3 position, Quat rotation) {
    Vec3 origin = FromBt(current.getOrigin());
    // Single-precision floats are about 1.9e-6 apart from 16 units upwards, so beyond that
    // distance from the origin this amounts to exact equality.
    if (std::fabs(origin.x - position.x) > 1e-6f || std::fabs(origin.y - position.y) > 1e-6f ||
        std::fabs(origin.z - position.z) > 1e-6f) {
        return false;
    }
    Quat q = FromBt(current.getRotation());
    // q and -q describe the same rotation, and converting from a matrix may return either. A
    // negative dot product means opposite signs, so q is flipped before comparing components.
    float sign = q.x * rotation.x + q.y * rotation.y + q.z * rotation.z + q.w * rotation.w < 0 ? -1.0f : 1.0f;
    return std::fabs(q.x * sign - rotation.x) <= 1e-6f && std::fabs(q.y * sign - rotation.y) <= 1e-6f &&
           std::fabs(q.z * sign - rotation.z) <= 1e-6f && std::fabs(q.w * sign - rotation.w) <= 1e-6f;
}

// Returns void so that a setter can log and leave in one statement, `return StaleHandle(...)`.
void StaleHandle(const char* operation, BodyId body) {
    log::Error("PhysicsWorld::{}: body {}:{} does not exist (removed, or never added)", operation, body.index,
               body.generation);
}

// Bullet clamps a fast body's motion against what it would otherwise pass through in one step.
void EnableContinuousCollision(btRigidBody& body) {
    // The bounds are taken at the identity pose, so they depend on the shape alone. A box with
    // half extents 0.5, 1 and 0.2 gets a threshold of about 0.2 units of motion per step and a
    // swept sphere of radius 0.16, small enough to stay inside the box.
    btVector3 low, high;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    btVector3 half = (high - low) * 0.5f;
    float smallest = std::min({half.x(), half.y(), half.z()});
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * 0.8f);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<bullet::WorldState>()) {}

// Defined here because the header only forward-declares WorldState, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Bad pose, mass or layer values are replaced rather than refused, so the caller still gets a
// handle to a live body.
BodyId PhysicsWorld::Add(const BodyDesc& desc) {
    Vec3 position = desc.position;
    Quat rotation = desc.rotation;
    if (!SanePose("Add", position, rotation)) position = Vec3::Zero();  // logged; the origin will do
    float mass = desc.mass;
    // NaN < 0 is false, so the finite test is what catches a NaN mass.
    if (!std::isfinite(mass) || mass < 0) {
        log::Error("PhysicsWorld::Add: mass {} is not a non-negative number; the body is static", mass);
        mass = 0;
    }
    int layer = SaneLayer("Add", desc.layer) ? desc.layer : 0;

    std::uint32_t index;
    // The slot freed last is reused first. Remove has already advanced its generation, so handles
    // to the former occupant do not match the new body.
    if (!state_->freeSlots.empty()) {
        index = state_->freeSlots.back();
        state_->freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(state_->slots.size());
        state_->slots.emplace_back();
    }
    BodySlot& slot = state_->slots[index];
    slot.shape = bullet::BuildBodyShape(desc.shape, desc.scale, mass > 0);
    slot.mass = mass;
    slot.localInertia = btVector3(0, 0, 0);
    if (mass > 0) slot.shape.Root()->calculateLocalInertia(mass, slot.localInertia);

    // The body is built with zero mass and inertia; the real values are kept in the slot. There is
    // no motion state either, so poses are read from and written to the body's own world
    // transform.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.shape.Root(), btVector3(0, 0, 0));
    info.m_angularDamping = kAngularDamping;
    info.m_startWorldTransform = ToBt(position, rotation);
    slot.body = std::make_unique<btRigidBody>(info);
    // Index and generation travel on the Bullet object, so a handle can be recovered from a body
    // that a query or contact reports.
    slot.body->setUserIndex(static_cast<int>(index));
    slot.body->setUserIndex2(static_cast<int>(slot.generation));
    if (mass > 0) EnableContinuousCollision(*slot.body);

    // Insert is given only the slot, so every property must be in place before the call. A reused
    // slot still holds its previous occupant's values until these lines overwrite them.
    slot.alive = true;
    slot.kinematic = desc.kinematic;
    slot.trigger = desc.isTrigger;
    slot.enabled = desc.enabled;
    slot.inWorld = false;
    slot.layer = layer;
    slot.userId = desc.userId;
    state_->Insert(slot);
    ++state_->liveCount;
    return {index, slot.generation};
}

void PhysicsWorld::Remove(BodyId body) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("Remove", body);
    // The order matters: the body leaves the Bullet world before it is destroyed, and it is
    // destroyed before the shape it points to.
    state_->Extract(*slot);
    slot->body.reset();
    slot->shape = {};
    slot->alive = false;
    // Generation 0 marks "no body"; skip it when the counter wraps.
    if (++slot->generation == 0) slot->generation = 1;
    // The index becomes reusable only after the generation has moved on: once {3, 7} is removed,
    // slot 3 stands at generation 8 and the old handle no longer matches.
    state_->freeSlots.push_back(body.index);
    --state_->liveCount;
}

void PhysicsWorld::SetShape(BodyId body, const ShapeDesc& shape) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("SetShape", body);
    state_->Extract(*slot);
    // The body lets go of the old shape before it is freed.
    bullet::BodyShape built = bullet::BuildBodyShape(shape, Vec3{1, 1, 1}, slot->mass > 0);
    slot->body->setCollisionShape(built.Root());
    // The body already holds the pointer from built.Root(), so moving a BodyShape must keep its
    // root at the same address.
    slot->shape = std::move(built);
    slot->localInertia = btVector3(0, 0, 0);
    if (slot->mass > 0) slot->shape.Root()->calculateLocalInertia(slot->mass, slot->localInertia);
    state_->Insert(*slot);
}

bool PhysicsWorld::IsValid(BodyId body) const {
    return state_->Find(body) != nullptr;
}

std::size_t PhysicsWorld::BodyCount() const {
    return state_->liveCount;
}

void PhysicsWorld::SetEnabled(BodyId body, bool enabled) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("SetEnabled", body);
    // Repeating the current state must not insert or extract the body a second time.
    if (slot->enabled == enabled) return;
    slot->enabled = enabled;
    if (enabled) {
        state_->Insert(*slot);
    } else {
        state_->Extract(*slot);
    }
}

void PhysicsWorld::SetTrigger(BodyId body, bool isTrigger) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("SetTrigger", body);
    if (slot->trigger == isTrigger) return;
    // The flag is stored first because Refresh receives nothing but the slot.
    slot->trigger = isTrigger;
    state_->Refresh(*slot);
}

void PhysicsWorld::SetKinematic(BodyId body, bool kinematic) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("SetKinematic", body);
    if (slot->kinematic == kinematic) return;
    slot->kinematic = kinematic;
    // Start the kinematic velocity from rest rather than from wherever the body last stepped.
    slot->body->setInterpolationWorldTransform(slot->body->getWorldTransform());
    state_->Refresh(*slot);
}

void PhysicsWorld::SetLayer(BodyId body, int layer) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("SetLayer", body);
    // A bad layer is logged and the body keeps the one it had.
    if (!SaneLayer("SetLayer", layer) || slot->layer == layer) return;
    slot->layer = layer;
    state_->Refresh(*slot);
}

void PhysicsWorld::SetUserId(BodyId body, std::uint64_t userId) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("SetUserId", body);
    slot->userId = userId;
}

bool PhysicsWorld::IsEnabled(BodyId body) const {
    // The getters answer a stale handle quietly with a neutral value (false, 0, zero or identity),
    // whereas the setters log it.
    const BodySlot* slot = state_->Find(body);
    return slot && slot->enabled;
}

bool PhysicsWorld::IsTrigger(BodyId body) const {
    const BodySlot* slot = state_->Find(body);
    return slot && slot->trigger;
}

bool PhysicsWorld::IsKinematic(BodyId body) const {
    const BodySlot* slot = state_->Find(body);
    return slot && slot->kinematic;
}

bool PhysicsWorld::IsDynamic(BodyId body) const {
    const BodySlot* slot = state_->Find(body);
    return slot && slot->IsDynamic();
}

int PhysicsWorld::Layer(BodyId body) const {
    const BodySlot* slot = state_->Find(body);
    return slot ? slot->layer : 0;
}

std::uint64_t PhysicsWorld::UserId(BodyId body) const {
    const BodySlot* slot = state_->Find(body);
    return slot ? slot->userId : 0;
}

void PhysicsWorld::SetPose(BodyId body, Vec3 position, Quat rotation) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("SetPose", body);
    // Unlike Add, a non-finite position cancels the call and the body stays where it is.
    if (!SanePose("SetPose", position, rotation)) return;
    // Leaving here skips the wake-up and the forgetting of contacts, so syncing an unchanged
    // transform each step lets a resting body sleep on.
    if (SamePose(slot->body->getWorldTransform(), position, rotation)) return;
    ++state_->counts.teleports;
    btTransform pose = ToBt(position, rotation);
    slot->body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms; making
    // them equal hides the jump.
    slot->body->setInterpolationWorldTransform(pose);
    // A sleeping body is not integrated, so without this one teleported into mid-air would hang
    // there.
    if (slot->IsDynamic()) slot->body->activate(true);
    // Rays and sweeps before the next step must already find the body where it now is.
    if (slot->inWorld) state_->world.updateSingleAabb(slot->body.get());
    state_->ForgetContacts(*slot);
}

void PhysicsWorld::MoveKinematic(BodyId body, Vec3 position, Quat rotation) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("MoveKinematic", body);
    if (!slot->kinematic) return SetPose(body, position, rotation);
    if (!SanePose("MoveKinematic", position, rotation)) return;
    // Only the target pose changes; the step derives the velocity from the last stepped pose.
    btTransform pose = ToBt(position, rotation);
    // The comparison can be exact because the stored pose also came through ToBt, and it lets even
    // moves below SamePose's tolerance through.
    if (slot->body->getWorldTransform() == pose) return;
    ++state_->counts.kinematicMoves;
    // The interpolation transform stays at the last stepped pose. A move of 0.1 units before a
    // step of 0.02 s therefore reads as 5 units per second, and several calls before one step
    // count as a single move to the last target.
    slot->body->setWorldTransform(pose);
    if (slot->inWorld) state_->world.updateSingleAabb(slot->body.get());
}

Vec3 PhysicsWorld::Position(BodyId body) const {
    const BodySlot* slot = state_->Find(body);
    return slot ? FromBt(slot->body->getWorldTransform().getOrigin()) : Vec3::Zero();
}

Quat PhysicsWorld::Rotation(BodyId body) const {
    const BodySlot* slot = state_->Find(body);
    return slot ? FromBt(slot->body->getWorldTransform().getRotation()) : Quat::Identity();
}

void PhysicsWorld::SetVelocity(BodyId body, Vec3 velocity) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("SetVelocity", body);
    if (!IsFinite(velocity)) {
        log::Error("PhysicsWorld::SetVelocity: velocity is not finite; ignored");
        return;
    }
    // Static and kinematic bodies are skipped without a log entry, since the request is valid but
    // has no effect on them.
    if (!slot->IsDynamic()) return;
    slot->body->setLinearVelocity(ToBt(velocity));
    slot->body->activate(true);
}

Vec3 PhysicsWorld::Velocity(BodyId body) const {
    const BodySlot* slot = state_->Find(body);
    return slot ? FromBt(slot->body->getLinearVelocity()) : Vec3::Zero();
}

void PhysicsWorld::AddForce(BodyId body, Vec3 force) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("AddForce", body);
    if (!IsFinite(force)) {
        log::Error("PhysicsWorld::AddForce: force is not finite; ignored");
        return;
    }
    // A zero force returns before activate, so handing over an empty force every step does not
    // keep a body awake.
    if (!slot->IsDynamic() || force.LengthSquared() == 0) return;
    slot->body->applyCentralForce(ToBt(force));
    slot->body->activate(true);
}

void PhysicsWorld::AddImpulse(BodyId body, Vec3 impulse) {
    BodySlot* slot = state_->Find(body);
    if (!slot) return StaleHandle("AddImpulse", body);
    if (!IsFinite(impulse)) {
        log::Error("PhysicsWorld::AddImpulse: impulse is not finite; ignored");
        return;
    }
    if (!slot->IsDynamic() || impulse.LengthSquared() == 0) return;
    // Changes the velocity at once by impulse / mass: 10 newton seconds on 2 kg adds 5 m/s.
    // AddForce with 10 N on the same body adds only 0.1 m/s over a 0.02 s step.
    slot->body->applyCentralImpulse(ToBt(impulse));
    slot->body->activate(true);
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    if (!IsFinite(gravity)) {
        log::Error("PhysicsWorld::SetGravity: gravity is not finite; ignored");
        return;
    }
    state_->gravity = ToBt(gravity);
    state_->world.setGravity(state_->gravity);
    // Bullet updates only awake bodies; a sleeping box must not wake up under the old gravity.
    for (BodySlot& slot : state_->slots) {
        // Setting a body's gravity does not wake it; the new value takes effect once something
        // else does.
        if (slot.alive && slot.inWorld && slot.IsDynamic()) slot.body->setGravity(state_->gravity);
    }
}

Vec3 PhysicsWorld::Gravity() const {
    return FromBt(state_->gravity);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!SaneLayer("SetLayerCollision", layerA) || !SaneLayer("SetLayerCollision", layerB)) return;
    // One lookup is enough because the matrix is kept symmetric by the paired writes below.
    if (LayersCollide(layerA, layerB) == collide) return;
    auto& masks = state_->layerMasks;
    if (collide) {
        // Both rows change together: for layers 2 and 5, masks[2] gains bit 5 (0x20) and masks[5]
        // gains bit 2 (0x4).
        masks[layerA] |= 1u << layerB;
        masks[layerB] |= 1u << layerA;
    } else {
        masks[layerA] &= ~(1u << layerB);
        masks[layerB] &= ~(1u << layerA);
    }
    for (BodySlot& slot : state_->slots) {
        // Only bodies on the two layers are affected by the new masks, so the others keep their
        // contacts undisturbed.
        if (slot.alive && slot.inWorld && (slot.layer == layerA || slot.layer == layerB))
            state_->Refresh(slot);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // Out-of-range layers are answered quietly; using them as an index or shift count would be
    // undefined.
    if (layerA < 0 || layerA >= kPhysicsLayerCount || layerB < 0 || layerB >= kPhysicsLayerCount)
        return false;
    return state_->LayersCollide(layerA, layerB);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                           RayHit& hit) const {
    static const std::vector<BodyId> kNone;
    return Raycast(origin, direction, maxDistance, layerMask, kNone, hit);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                           const std::vector<BodyId>& ignored, RayHit& hit) const {
    // An infinite maxDistance is allowed through and is cut to kMaxRayLength at the cast.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        log::Error("PhysicsWorld::Raycast: origin, direction or distance is not a number; no hit");
        return false;
    }
    // With a unit direction, distances are in world units whatever length the caller's vector had.
    Vec3 unit = direction.Normalized();
    if (unit.LengthSquared() == 0) {
        log::Error("PhysicsWorld::Raycast: direction is the zero vector; no hit");
        return false;
    }
    if (!(maxDistance > 0)) return false;
    ++state_->counts.rays;
    if (!ignored.empty()) ++state_->counts.raysIgnoringBodies;
    bool hitTriggers = queriesHitTriggers;
    // The filter is handed to the cast itself, so a rejected body in front does not hide an
    // accepted one behind it.
    auto accept = [&ignored, layerMask, hitTriggers](const BodySlot& slot) {
        // Bit n of the mask stands for layer n: mask 0x5 sees layers 0 and 2, while layer 1 gives
        // (5 >> 1) & 1 = 0 and is passed through.
        if (!((layerMask >> slot.layer) & 1u) || (!hitTriggers && slot.trigger)) return false;
        // Handles compare by index and generation, so a stale entry in the list does not hide a
        // newer body in the same slot. The search is linear, which suits short lists.
        return ignored.empty() || std::find(ignored.begin(), ignored.end(),
                                            bullet::WorldState::IdOf(slot.body.get())) == ignored.end();
    };
    auto found = bullet::CastRay(*state_, origin, unit, std::min(maxDistance, kMaxRayLength), accept);
    if (!found) return false;
    // Written only on success, so the caller's value survives a miss.
    hit = *found;
    return true;
}

std::vector<BodyContact> PhysicsWorld::ContactTest(BodyId body, float maxSeparation) const {
    std::vector<BodyContact> contacts;
    BodySlot* slot = state_->Find(body);
    if (!slot) {
        StaleHandle("ContactTest", body);
        return contacts;
    }
    if (!slot->inWorld) return contacts;
    // The negated comparison also catches NaN; unusable separations fall back to 0 without a log
    // entry.
    if (!(maxSeparation >= 0) || !std::isfinite(maxSeparation)) maxSeparation = 0;
    ++state_->counts.contactTests;
    const bullet::WorldState& state = *state_;
    int layer = slot->layer;
    // Only layers are checked, so triggers are reported whatever queriesHitTriggers says.
    auto accept = [&state, layer](const BodySlot& other) { return state.LayersCollide(layer, other.layer); };
    bullet::ContactsOf(*state_, *slot->body, maxSeparation, accept, contacts);
    return contacts;
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        // A dt of exactly 0 is a stopped clock and passes silently; negative, infinite and NaN
        // values are logged.
        if (dt != 0) log::Error("PhysicsWorld::Step: dt {} is not a positive time; no step", dt);
        return;
    }
    // No sub-steps and no leftover time: the caller's fixed step is the step.
    ++state_->counts.steps;
    // Zero as the maximum number of sub-steps makes Bullet advance by the whole dt in one go.
    state_->world.stepSimulation(dt, 0);
    if (!state_->StirredSinceLastLook() && !state_->HasNotedTouches()) {
        // Every body rests where it rested: the same pairs touch, and nothing need be worked out.
        state_->tracker.Repeat(state_->events);
        return;
    }
    // The scratch list lives in the state so that its storage can be reused from step to step.
    state_->CollectTouchingPairs(state_->touchingScratch);
    state_->tracker.Update(state_->touchingScratch, state_->events);
}

const PhysicsQueryCounts& PhysicsWorld::QueryCounts() const {
    // This is a live reference that keeps counting; to measure an interval, copy it first and
    // subtract.
    return state_->counts;
}

std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
    std::vector<ContactEvent> events;
    // The swap empties the buffer, so each event is handed out once and the caller owns a list
    // that later steps cannot change.
    events.swap(state_->events);
    return events;
}

}  // namespace engine
