#pragma once
// The world: every scene, object and component of a run, and the frame loop that drives them.
//
// Lifecycle — the one order every component can rely on:
//
//  Instantiating a scene or prefab runs two passes. Pass one constructs every object and
//  component and fills the designer fields. Pass two walks the components of the active
//  objects, ordered by their type's execution order and then file order, and gives each its
//  creation step (OnCreate) followed, when enabled, by its activation step (OnActivate). During
//  pass two a look-up of the loaded scenes already finds every active component of the new
//  scene, also those whose creation step has not run yet. An object that starts inactive gets
//  its creation steps when it is first activated.
//
//  Activating an object (or enabling a component) runs OnActivate; deactivating or disabling
//  runs OnDeactivate; deactivating an object also stops the timed sequences owned by its
//  components. Inactive objects and disabled components get no callbacks at all. Destroying
//  is a request: the object (or component) stays usable until the end of the frame, where it
//  gets OnDeactivate (if it was active) and then OnDestroyed, and every reference to it reads
//  as empty from then on.
//
//  Each frame, in this order:
//   1. input queued since the last frame becomes this frame's input; frame systems begin the
//      frame (the UI dispatches pointer events, services deliver their notices);
//   2. OnFirstFrame of every component that became active and enabled since the last frame;
//      no other per-frame step of a component runs before its OnFirstFrame;
//   3. physics: scaled time fills an accumulator that releases fixed steps of 0.02 s (none while
//      the time scale is 0, at most kMaxPhysicsStepsPerFrame); each step runs OnPhysicsStep,
//      then the physics simulation, then the trigger and collision callbacks buffered during it;
//   4. OnFrame;
//   5. timed sequences resume;
//   6. OnAfterFrame;
//   7. frame systems end the frame (tweens advance, audio clocks run);
//   8. deferred destruction takes effect, then pending scene changes (which may unload and
//      instantiate scenes), then destruction requested by those.
//  Within a pass, components run by execution order (lower first), ties in scene order.
//  Every pass walks a copy of its list, so callbacks may add, remove, activate or destroy
//  anything; a component deactivated during a pass is skipped for the rest of it.
//  An exception thrown by a callback (an empty reference followed, say) is logged with the
//  component and step, and the frame goes on.
//
// Services — the one way code reaches the engine's services (physics, navigation, tweens,
// audio, preferences, scenes, assets...): whoever builds a service names it on the world with
// Provide, and a component asks its own world for it, `GetWorld().Service<PhysicsScene>()`. A
// service the world was never given is a MissingServiceError naming the type, which the
// guarded callbacks log like any other fault. TryService is for the few callers that have a
// documented way to go on without one.
//
// The current world — the one global: Ref and ObjectRef resolve their handles through it, and
// the game's singleton look-ups (`GameManager.Instance` and the like) read the instance kept in
// its state. Nothing else reads it; everything else goes through a component's or object's own
// world.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContactKind.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Engine services that take part in the frame (UI events, physics, tweens, audio, services).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame() {}
    // One fixed physics step of `dt` seconds; runs the simulation and delivers its buffered events.
    virtual void FixedStep(float /*dt*/) {}
    virtual void EndFrame() {}
};

// Asked a world for a service it was never given.
class MissingServiceError : public std::runtime_error {
  public:
    explicit MissingServiceError(const std::type_info& service);
};

class Scene {
  public:
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    // A number no other scene of the world has had: tells a scene apart from one made after it,
    // which may take its place in memory once it is unloaded.
    std::uint64_t Serial() const { return serial_; }

  private:
    friend class World;
    friend class SceneObject;
    std::string name_;
    std::uint64_t serial_ = 0;
    int buildIndex_ = -1;
    bool loaded_ = true;
    bool persistent_ = false;
    std::vector<SceneObject*> roots_;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this run, for handle resolution and the game's static singleton look-ups
    // only. There is one at a time; a new world replaces the current one.
    static World& Current();
    static World* TryCurrent();

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    Random& GetRandom() { return random_; }
    SequenceScheduler& Sequences() { return sequences_; }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }

    // ---- Services
    // Names `service` as this world's T until it is withdrawn; the caller keeps it alive.
    template <class T>
    void Provide(T& service) {
        services_[typeid(T)] = &service;
    }
    template <class T>
    void Withdraw() {
        services_.erase(typeid(T));
    }
    // Forgets every service (their owner is about to destroy them).
    void WithdrawAllServices() { services_.clear(); }
    // The world's T; throws MissingServiceError naming T when it has none.
    template <class T>
    T& Service() const {
        if (T* service = TryService<T>()) return *service;
        throw MissingServiceError(typeid(T));
    }
    template <class T>
    T* TryService() const {
        auto found = services_.find(typeid(T));
        return found == services_.end() ? nullptr : static_cast<T*>(found->second);
    }

    // ---- The game's own state
    // The world's T, made on first use and destroyed with the world: what the game keeps for a
    // run (its events and their listeners, its registered managers, its values for the run)
    // ends with that run, and a world built after it starts from a fresh T.
    template <class T>
    T& State() {
        std::shared_ptr<void>& held = state_[typeid(T)];
        if (!held) held = std::make_shared<T>();
        return *static_cast<T*>(held.get());
    }
    // The world's T if it was ever made, else null: for readers that have nothing to make.
    template <class T>
    const T* FindState() const {
        auto found = state_.find(typeid(T));
        return found == state_.end() ? nullptr : static_cast<const T*>(found->second.get());
    }

    // ---- Scenes
    Scene& CreateScene(std::string name, int buildIndex);
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene);
    // Loaded scenes in load order; the scene of objects that survive loads is not among them.
    std::vector<Scene*> LoadedScenes() const;
    Scene& PersistentScene() { return *persistentScene_; }
    // Destroys every object of the scene now (deactivation and destruction steps included).
    void UnloadScene(Scene& scene);

    // ---- Objects
    // A new active object, under `parent` or as a root of `scene` (the active scene by default).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Moves the object's root to the scene of objects that survive scene loads.
    void MarkSurviveLoads(SceneObject& object);

    // Scene and prefab instantiation (the scene loader): objects made between Begin and End
    // run no lifecycle step; End runs pass two over the new roots.
    void BeginInstantiate() { ++instantiating_; }
    void EndInstantiate(const std::vector<SceneObject*>& roots);
    // Throws away what an instantiation built (a broken file): no step has run, none runs.
    void DiscardInstantiated(const std::vector<SceneObject*>& roots);
    bool IsInstantiating() const { return instantiating_ > 0; }

    // ---- Look-ups over every loaded scene and the surviving objects
    template <class T>
    T* FindFirst(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    Component* FindFirstOfType(const TypeInfo& type, bool includeInactive = false) const;
    // "/Root/Child/Grandchild"; the first match wins, inactive objects included.
    SceneObject* FindByPath(std::string_view path) const;
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

    // ---- The frame
    void Step(float unscaledDeltaTime);
    // How far scaled time has run into the next physics step, 0..1: drawing eases moving
    // bodies between their last two steps by it.
    float PhysicsStepFraction() const {
        return time_.fixedDeltaTime > 0 ? std::min(physicsAccumulator_ / time_.fixedDeltaTime, 1.0f) : 0.0f;
    }
    void AddSystem(FrameSystem& system) { systems_.push_back(&system); }
    void RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }
    // Runs at the end of the current frame, after deferred destruction (scene changes use it).
    void AtEndOfFrame(std::function<void()> action) { endOfFrame_.push_back(std::move(action)); }
    // Runs deferred destruction now; the frame does this itself at its end.
    void FlushDestroyed();

    // Trigger and collision callbacks to every active, enabled component of `self`.
    void DeliverContact(SceneObject& self, ContactKind kind, const Contact& contact);

    // Runs `call` for a component, logging anything it throws.
    template <class F>
    void Guarded(Component& component, const char* step, F&& call);
    // The error line for what a component's step threw: "Type.step: what".
    static void LogFault(const Component& component, const char* step, const char* what);

    Component* ResolveComponent(SlotHandle handle) const;
    SceneObject* ResolveObject(SlotHandle handle) const;

  private:
    friend class SceneObject;
    friend class Component;

    struct ListEntry {
        int order;
        std::uint64_t sequence;
        SlotHandle handle;
        std::uint32_t epoch;
    };
    struct CallbackListState {
        std::vector<ListEntry> entries;
        std::size_t dead = 0;
    };
    struct ObjectSlot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        std::uint32_t generation = 1;
    };

    SlotHandle AllocateObject(std::unique_ptr<SceneObject> object);
    SlotHandle AllocateComponent(Component* component);
    void RegisterComponent(Component& component, const TypeInfo& type);

    void RefreshActivation(SceneObject& object);
    void UpdateHierarchyActive(SceneObject& object, bool parentActive);
    void EnsureCreated(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void OnComponentEnabledChanged(Component& component);

    void List(Component& component, CallbackList list);
    void Unlist(Component& component, CallbackList list);
    void RunList(CallbackList list, void (Component::*step)(), const char* name);
    void RunFirstFrames();
    void RunPhysics(float scaledDeltaTime);

    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void FreeObjectTree(SceneObject& object);
    void FreeComponent(Component& component);
    void DetachFromParentOrScene(SceneObject& object);
    void RunEndOfFrame();

    static void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);
    static bool Matches(const SceneObject& object, bool includeInactive);

    std::uint32_t serial_;
    Time time_;
    Input input_;
    Random random_;
    SequenceScheduler sequences_{time_};
    Screen screen_;
    std::unordered_map<std::type_index, void*> services_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> state_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // the loaded ones and the persistent one
    std::uint64_t sceneSerial_ = 0;
    std::vector<Scene*> loadOrder_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;

    std::vector<ObjectSlot> objectSlots_;
    std::vector<std::uint32_t> freeObjectSlots_;
    std::vector<ComponentSlot> componentSlots_;
    std::vector<std::uint32_t> freeComponentSlots_;
    std::uint64_t nextSequence_ = 0;

    CallbackListState lists_[static_cast<int>(CallbackList::Count)];
    std::vector<ListEntry> firstFrameQueue_;
    std::vector<SlotHandle> pendingObjectDestroys_;
    std::vector<SlotHandle> pendingComponentDestroys_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<FrameSystem*> systems_;
    float physicsAccumulator_ = 0;
    int instantiating_ = 0;
};

// ---- templates

template <class F>
void World::Guarded(Component& component, const char* step, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogFault(component, step, e.what());
    } catch (...) {
        LogFault(component, step, "unknown exception");
    }
}

template <class T>
T* World::FindFirst(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        if (found || !Matches(object, includeInactive)) return;
        found = object.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
    std::vector<T*> found;
    ForEachObject([&](SceneObject& object) {
        if (!Matches(object, includeInactive)) return;
        for (auto& c : object.Components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
    });
    return found;
}

}  // namespace engine
