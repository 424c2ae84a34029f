/*
 * Connects scene objects to the bodies of a physics world. Each step first brings object poses and
 * settings to the bodies, then runs the character motors, steps the world, writes simulated poses
 * back to the objects and finally delivers contact events. Colliders and motors enter and leave
 * through Attach and Detach, and are held by references that turn null when a component is
 * destroyed. The pose recorded in a collider tells moves made by code from those made by the
 * simulation.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/KinematicMotor.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Asked for every collider in every physics step. Rigidbody is final, so a component is one
// exactly when its registered type is Rigidbody's: cheaper to compare than a dynamic_cast.
Rigidbody* LiveRigidbody(const SceneObject& object) {
    static_assert(std::is_final_v<Rigidbody>);
    static const TypeInfo* const rigidbodyType = &TypeRegistry::Global().Of<Rigidbody>();
    for (const auto& component : object.Components()) {
        if (component->Type() != rigidbodyType) continue;
        auto* body = static_cast<Rigidbody*>(component.get());
        // A rigid body about to be destroyed counts as absent, so its collider already becomes
        // static at the next sync.
        return body->IsDestroyRequested() ? nullptr : body;
    }
    return nullptr;
}

int BodyLayer(const SceneObject& object) {
    // Out-of-range layers go to the nearest valid one: -1 becomes 0, and kPhysicsLayerCount
    // becomes the last layer.
    return std::clamp(object.Layer(), 0, kPhysicsLayerCount - 1);
}

template <class T>
void EraseRef(std::vector<Ref<T>>& list, const T& item) {
    // Also sweeps out references whose component is gone.
    std::erase_if(list, [&](const Ref<T>& r) { return r.Get() == &item || r == nullptr; });
}

template <class T>
void AddRef(std::vector<Ref<T>>& list, T& item) {
    // Keeps entries unique, so attaching twice does not make a component step twice.
    if (std::none_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Get() == &item; }))
        list.push_back(Ref<T>(&item));
}
}  // namespace

PhysicsScene::PhysicsScene(World& world) : world_(world) {}

PhysicsScene::~PhysicsScene() {
    // Objects outlive this scene while the world tears down; their capsules must go first.
    // Looked up in this scene's own world: by now the current world may be another one.
    for (auto& ref : adopted_) {
        // The cast holds because Adopt takes nothing but KinematicMotors. This runs before the
        // members are destroyed, so bodies_ is still there when the capsules go.
        if (auto* motor = static_cast<KinematicMotor*>(world_.ResolveComponent(ref.Handle())))
            motor->DropMotor();
    }
}

// Bodies carry their owner's component handle, so a body maps back without a table.
std::uint64_t PhysicsScene::UserIdOf(const Component& component) {
    SlotHandle h = component.Handle();
    worldId_ = h.world;
    // Generation 3 and index 7 pack into 0x0000000300000007. The world part does not fit and is
    // the same for all components of this scene, so worldId_ keeps it once.
    return (static_cast<std::uint64_t>(h.generation) << 32) | h.index;
}

Component* PhysicsScene::ResolveUser(std::uint64_t userId) const {
    // Zero marks a body without an owner.
    if (userId == 0) return nullptr;
    SlotHandle h{static_cast<std::uint32_t>(userId & 0xffffffffu), static_cast<std::uint32_t>(userId >> 32),
                 worldId_};
    return world_.ResolveComponent(h);
}

Component* PhysicsScene::OwnerOf(BodyId body) const {
    // The id may outlive its body, so it is checked before the user id is read.
    if (!bodies_.IsValid(body)) return nullptr;
    return ResolveUser(bodies_.UserId(body));
}

SceneObject* PhysicsScene::ObjectOf(BodyId body) const {
    Component* owner = OwnerOf(body);
    return owner ? &owner->Object() : nullptr;
}

std::vector<Collider*> PhysicsScene::ActiveColliders() const {
    std::vector<Collider*> out;
    for (const auto& ref : colliders_) {
        // The returned pointers are plain ones: use them at once, before anything can destroy a
        // collider.
        if (Collider* c = ref.Get()) out.push_back(c);
    }
    return out;
}

void PhysicsScene::CreateBody(Collider& collider) {
    SceneObject& object = collider.Object();
    Rigidbody* rigidbody = LiveRigidbody(object);
    BodyDesc desc;
    desc.shape = collider.Shape();
    desc.position = object.Position();
    desc.rotation = object.Rotation();
    desc.scale = object.LossyScale();
    // Zero mass is reserved for static bodies. The floor keeps a Rigidbody with mass 0 at 0.001,
    // so it can still move.
    desc.mass = rigidbody ? std::max(rigidbody->mass, 1e-3f) : 0.0f;
    desc.kinematic = rigidbody && rigidbody->isKinematic;
    desc.isTrigger = collider.isTrigger;
    desc.layer = BodyLayer(object);
    desc.userId = UserIdOf(collider);
    collider.body_ = bodies_.Add(desc);
    collider.motion_ = !rigidbody       ? Collider::Motion::Static
                       : desc.kinematic ? Collider::Motion::Kinematic
                                        : Collider::Motion::Dynamic;
    // Records what the body was built with; SyncCollider compares against these values to find
    // later changes.
    collider.bodyScale_ = desc.scale;
    collider.writtenPosition_ = desc.position;
    collider.writtenRotation_ = desc.rotation;
}

void PhysicsScene::Attach(Collider& collider) {
    if (collider.body_.IsNull() || !bodies_.IsValid(collider.body_)) {
        CreateBody(collider);
    } else {
        bodies_.SetEnabled(collider.body_, true);
        // The object may have moved while its body was disabled.
        bodies_.SetPose(collider.body_, collider.Object().Position(), collider.Object().Rotation());
        collider.writtenPosition_ = collider.Object().Position();
        collider.writtenRotation_ = collider.Object().Rotation();
    }
    AddRef(colliders_, collider);
}

void PhysicsScene::Detach(Collider& collider) {
    // The body is kept, only disabled, so the next Attach can reuse it.
    if (bodies_.IsValid(collider.body_)) bodies_.SetEnabled(collider.body_, false);
    EraseRef(colliders_, collider);
}

void PhysicsScene::Release(Collider& collider) {
    if (bodies_.IsValid(collider.body_)) bodies_.Remove(collider.body_);
    collider.body_ = {};
    EraseRef(colliders_, collider);
}

void PhysicsScene::Rebuild(Collider& collider) {
    // Must be read before the removal, after which the old id tells nothing. The new body gets a
    // new id, so copies of the old one held elsewhere go stale.
    const bool enabled = bodies_.IsValid(collider.body_) && bodies_.IsEnabled(collider.body_);
    if (bodies_.IsValid(collider.body_)) bodies_.Remove(collider.body_);
    CreateBody(collider);
    if (!enabled) bodies_.SetEnabled(collider.body_, false);
}

void PhysicsScene::Attach(KinematicMotor& motor) {
    // The motor creates its capsule without knowing the component; this tag lets rays and contacts
    // find it.
    bodies_.SetUserId(motor.Body(), UserIdOf(motor));
    AddRef(motors_, motor);
}

void PhysicsScene::Detach(KinematicMotor& motor) {
    EraseRef(motors_, motor);
}

void PhysicsScene::Adopt(KinematicMotor& motor) {
    AddRef(adopted_, motor);
}

void PhysicsScene::Forget(KinematicMotor& motor) {
    EraseRef(motors_, motor);
    EraseRef(adopted_, motor);
}

// Brings one body up to date with its object before the step: kind of motion and scale first,
// since they may replace the body, then trigger flag, layer and pose, and last the pushes
// collected by the Rigidbody.
void PhysicsScene::SyncCollider(Collider& collider) {
    SceneObject& object = collider.Object();
    Rigidbody* rigidbody = LiveRigidbody(object);
    using Motion = Collider::Motion;
    const Motion wanted = !rigidbody               ? Motion::Static
                          : rigidbody->isKinematic ? Motion::Kinematic
                                                   : Motion::Dynamic;
    // Kinematic to dynamic at the same scale just switches a flag on the body; static to dynamic,
    // or any change of scale, needs a new one.
    if (wanted != collider.motion_ || !(object.LossyScale() == collider.bodyScale_)) {
        // A static body has no mass to become moving with, and scale is baked into the shape.
        if (wanted == Motion::Static || collider.motion_ == Motion::Static ||
            !(object.LossyScale() == collider.bodyScale_)) {
            Rebuild(collider);
        } else {
            bodies_.SetKinematic(collider.body_, wanted == Motion::Kinematic);
            collider.motion_ = wanted;
        }
    }
    // Taken only now, because Rebuild above may have changed the id.
    const BodyId body = collider.body_;
    bodies_.SetTrigger(body, collider.isTrigger);
    if (bodies_.Layer(body) != BodyLayer(object)) bodies_.SetLayer(body, BodyLayer(object));

    const Vec3 position = object.Position();
    const Quat rotation = object.Rotation();
    switch (collider.motion_) {
        case Motion::Static:
            // Most static bodies never move: only a code move is worth the world's time.
            if (!(position == collider.writtenPosition_) || !(rotation == collider.writtenRotation_)) {
                bodies_.SetPose(body, position, rotation);
                collider.writtenPosition_ = position;
                collider.writtenRotation_ = rotation;
            }
            break;
        case Motion::Kinematic:
            // Given a target rather than a new pose, so that the body travels there during the
            // step and pushes what is in its way.
            bodies_.MoveKinematic(body, position, rotation);
            break;
        case Motion::Dynamic:
            // Setting the pose only after a code move leaves the simulation's own motion
            // undisturbed. The recorded pose is not updated here because WriteBack does so after
            // the step.
            if (!(position == collider.writtenPosition_) || !(rotation == collider.writtenRotation_))
                bodies_.SetPose(body, position, rotation);
            break;
    }

    // An object may have several colliders, but only the one the Rigidbody names takes its pushes,
    // so they are applied once.
    if (!rigidbody || rigidbody->BodyCollider() != &collider) return;
    if (collider.motion_ == Motion::Dynamic) {
        // Velocity goes in before the impulse, so that an impulse requested in the same step adds
        // to it instead of being overwritten.
        if (rigidbody->hasPendingVelocity_) bodies_.SetVelocity(body, rigidbody->pendingVelocity_);
        // With mass 2 and gravity (0, -10, 0), a body without gravity gets an extra force of (0,
        // 20, 0).
        Vec3 force = rigidbody->pendingForce_;
        // The world has one gravity; a body without it is held up by an equal force.
        if (!rigidbody->useGravity) force = force - bodies_.Gravity() * std::max(rigidbody->mass, 1e-3f);
        if (!(force == Vec3{})) bodies_.AddForce(body, force);
        if (!(rigidbody->pendingImpulse_ == Vec3{})) bodies_.AddImpulse(body, rigidbody->pendingImpulse_);
    }
    // Pushes on a body the simulation does not move are dropped rather than saved up.
    rigidbody->pendingForce_ = {};
    rigidbody->pendingImpulse_ = {};
    rigidbody->hasPendingVelocity_ = false;
}

void PhysicsScene::WriteBack(Collider& collider) {
    // Static and kinematic bodies follow their objects, so nothing flows back from them.
    if (collider.motion_ != Collider::Motion::Dynamic) return;
    SceneObject& object = collider.Object();
    object.SetPosition(bodies_.Position(collider.body_));
    object.SetRotation(bodies_.Rotation(collider.body_));
    // Recording the pose as the object returns it keeps the next sync from mistaking the
    // simulation's move for a code move.
    collider.writtenPosition_ = object.Position();
    collider.writtenRotation_ = object.Rotation();
}

void PhysicsScene::Step(float dt) {
    if (dt <= 0) return;
    // A copy, because controllers called below may activate or destroy colliders and so change
    // colliders_. Colliders added meanwhile are first synced in the next step; their bodies start
    // at the object's pose anyway.
    const std::vector<Ref<Collider>> colliders = colliders_;
    for (const auto& ref : colliders) {
        if (Collider* c = ref.Get(); c && bodies_.IsValid(c->body_)) SyncCollider(*c);
    }
    for (const auto& ref : std::vector<Ref<KinematicMotor>>(motors_)) {
        // Motors run after the collider sync, so they sweep against the places where code has just
        // put static geometry, and before the world steps, so its contacts include the characters'
        // new positions.
        if (KinematicMotor* m = ref.Get()) world_.Guarded(*m, "Simulate", [&] { m->Simulate(dt); });
    }
    bodies_.Step(dt);
    for (const auto& ref : colliders) {
        if (Collider* c = ref.Get(); c && bodies_.IsValid(c->body_)) WriteBack(*c);
    }
    // Comes after the write-back, so handlers see objects where the step left them.
    DeliverEvents();
    std::erase_if(colliders_, [](const Ref<Collider>& r) { return r == nullptr; });
    std::erase_if(motors_, [](const Ref<KinematicMotor>& r) { return r == nullptr; });
}

// Each side hears about the other; an owner destroyed since the contact began hears nothing
// and is not reported to the survivor, which could not look at it anyway.
void PhysicsScene::DeliverEvents() {
    for (const ContactEvent& e : bodies_.TakeEvents()) {
        Component* a = ResolveUser(e.userA);
        Component* b = ResolveUser(e.userB);
        if (!a || !b) continue;
        world_.DeliverContact(a->Object(), e.kind, Contact{&b->Object(), b, e.point, e.normal});
        // The first handler may have destroyed either component, so both are looked up again
        // before the second side is told.
        a = ResolveUser(e.userA);
        b = ResolveUser(e.userB);
        if (!a || !b) continue;
        // The normal is turned round, so each side gets it relative to itself.
        world_.DeliverContact(b->Object(), e.kind, Contact{&a->Object(), a, e.point, -e.normal});
    }
}

}  // namespace engine
