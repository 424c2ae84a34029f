#pragma once
// A component is a piece of behaviour on a scene object. The world calls its steps in the order
// documented in World.h; derived classes override the ones they need. The steps are public so
// the world can detect which ones a type overrides, but only the world calls them.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class World;
class TypeInfo;
class Component;

// What a trigger or collision callback is told about the other side. Valid during the callback.
struct Contact {
    SceneObject* other = nullptr;        // the other object
    Component* otherCollider = nullptr;  // the collider component on the other side, if any
    Vec3 point;
    Vec3 normal;
};

enum class CallbackList : int { Frame, AfterFrame, PhysicsStep, Count };

namespace callback_bits {
constexpr std::uint32_t kFrame = 1u << 0;
constexpr std::uint32_t kAfterFrame = 1u << 1;
constexpr std::uint32_t kPhysicsStep = 1u << 2;
constexpr std::uint32_t kFirstFrame = 1u << 3;
}  // namespace callback_bits

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    World& GetWorld() const;
    SlotHandle Handle() const { return handle_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyRequested() const { return destroyRequested_; }

    // The registered class name (without namespace), or the C++ type name when unregistered.
    const std::string& TypeName() const;
    const TypeInfo* Type() const { return type_; }

    // Lifecycle steps (see World.h for when each runs).
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnDestroyed() {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerStay(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}

  private:
    friend class World;
    friend class SceneObject;
    friend class SequenceScheduler;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    SlotHandle handle_;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;  // creation order; breaks execution-order ties in scene order
    std::uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool activated_ = false;  // OnActivate ran without a matching OnDeactivate
    bool started_ = false;    // OnFirstFrame ran
    bool queuedForFirstFrame_ = false;
    bool destroyRequested_ = false;
    std::array<std::uint32_t, static_cast<int>(CallbackList::Count)> listEpoch_{};
    std::array<bool, static_cast<int>(CallbackList::Count)> listed_{};
    int ownedSequences_ = 0;
};

// Which per-frame steps a component type overrides, so idle components are never walked.
template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    using namespace callback_bits;
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>) mask |= kFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), decltype(&Component::OnAfterFrame)>)
        mask |= kAfterFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), decltype(&Component::OnPhysicsStep)>)
        mask |= kPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), decltype(&Component::OnFirstFrame)>)
        mask |= kFirstFrame;
    return mask;
}

// A type's place within each pass: lower runs first. A type sets it with
// `static constexpr int kExecutionOrder = -10000;`.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}

}  // namespace engine
