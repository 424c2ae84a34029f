/*
 * Maintains the hierarchy and transforms of scene objects, and leaves activation and component
 * start-up to the World. Only local poses are stored: world values are computed by recursing up
 * the parents, and the world setters convert back through the parent. A parent's children_ or a
 * scene's roots_, together with parent_ and scene_, describe the same tree, so SetParent changes
 * them together before it asks the World to refresh activation.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Scene* SceneObject::GetScene() const {
    return scene_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshActivation(*this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    // A root has no parent to list it, so its siblings are the scene's roots.
    const auto& siblings = parent_ ? parent_->children_ : scene_->Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

std::string SceneObject::Path() const {
    std::string path;
    for (const SceneObject* o = this; o; o = o->parent_)
        path = "/" + o->name_ + path;
    return path;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // The world pose depends on the current parent chain, so it has to be read before the object
    // is detached.
    Vec3 worldPosition = Position();
    Quat worldRotation = Rotation();
    Vec3 worldScale = LossyScale();

    world_->DetachFromParentOrScene(*this);
    // An object that becomes a root stays in the scene it was already in.
    Scene* newScene = parent ? parent->scene_ : scene_;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        newScene->roots_.push_back(this);
    }
    // Descendants carry their own scene_ pointer, so a move between scenes has to update the whole
    // subtree.
    if (newScene != scene_) {
        std::vector<SceneObject*> subtree;
        World::CollectSubtree(*this, subtree);
        for (SceneObject* o : subtree)
            o->scene_ = newScene;
    }
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 becomes local scale 3. Where the parent's axis
        // is practically zero, the world value is kept as the local one.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    world_->RefreshActivation(*this);
}

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Quat SceneObject::Rotation() const {
    return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void SceneObject::SetRotation(Quat worldRotation) {
    localRotation_ =
        parent_ ? (parent_->Rotation().Inverse() * worldRotation).Normalized() : worldRotation.Normalized();
}

Vec3 SceneObject::LossyScale() const {
    // Multiplies axis by axis and ignores rotations between the levels, so under rotated, unevenly
    // scaled parents it is an approximation.
    return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then translate: unrotated at x = 5 with scale 2, local x = 1 maps to 7.
    // InverseTransformPoint undoes these in reverse, (7 - 5) / 2 = 1.
    Vec3 p = localRotation_ * Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation_.Inverse() * (p - localPosition_);
    // A flattened axis cannot be inverted, so its coordinate becomes 0.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.CreateComponent();
    if (!component) return nullptr;
    return Attach(std::move(component), type);
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : components_) {
        if (component->Type() && component->Type()->IsA(type)) return component.get();
    }
    return nullptr;
}

Component* SceneObject::Attach(std::unique_ptr<Component> owned, const TypeInfo& type) {
    // The reference stays valid after the move below, since only the owning pointer changes hands.
    Component& component = *owned;
    component.object_ = this;
    components_.push_back(std::move(owned));
    world_->RegisterComponent(component, type);
    if (!instantiating_ && activeInHierarchy_) {
        world_->EnsureCreated(component);
        // Activity is tested again after creation, in case that step switched the object off, and
        // activated_ prevents a second activation.
        if (component.enabled_ && activeInHierarchy_ && !component.activated_) world_->Activate(component);
    }
    return &component;
}

}  // namespace engine
