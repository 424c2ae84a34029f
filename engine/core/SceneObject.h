#pragma once
// A scene object: a name, tag, layer, active flag, a place in the hierarchy, a transform and
// its components. Objects are created and destroyed through the World; code that keeps an
// object across frames holds an ObjectRef (Ref.h), never a SceneObject*.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Scene;
class World;
class TypeInfo;

class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    World& GetWorld() const { return *world_; }
    Scene* GetScene() const;
    SlotHandle Handle() const { return handle_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Hierarchy. Children are kept in order; later siblings draw on top in the UI.
    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    SceneObject* FindChild(std::string_view name) const;
    // Re-parents (nullptr: a root of this object's scene). With keepWorldPose the object stays
    // where it is in the world; otherwise its local pose is kept.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    int SiblingIndex() const;
    // "/Root/Child/Grandchild"
    std::string Path() const;

    // Transform. Rotations are unit quaternions; Euler helpers in degrees.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::Euler(degrees); }

    Vec3 Position() const;
    void SetPosition(Vec3 worldPosition);
    Quat Rotation() const;
    void SetRotation(Quat worldRotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LossyScale() const;
    Vec3 Forward() const { return Rotation().Forward(); }
    Vec3 Up() const { return Rotation().Up(); }
    Vec3 Right() const { return Rotation().Right(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components. Add runs the creation and activation steps at once when the object is active.
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    // The first component of a reflected type or of a type derived from it, or nullptr: the
    // lookup of scene files, click bindings and the driver, which name types by text.
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class World;
    friend class Scene;
    SceneObject(World& world, std::string name);

    Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type);

    World* world_;
    SlotHandle handle_;
    Scene* scene_ = nullptr;  // the scene of the root this object hangs under
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool instantiating_ = false;  // inside a scene or prefab instantiation: steps wait for pass two
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
};

// ---- templates

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>(), TypeRegistry::Global().Of<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (SceneObject* child : children_)
        child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
