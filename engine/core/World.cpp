/*
 * Runs a world of scenes, objects and components from creation to destruction. Objects are owned
 * by slots and components by their objects; the rest of the code reaches them through handles that
 * stop resolving once the slot is freed. Step drives a frame in fixed order: first-frame calls,
 * physics steps, OnFrame, sequences, OnAfterFrame, then queued destruction and end-of-frame
 * actions. Activation puts a component into sorted callback lists, and deactivation only marks its
 * entries dead. Callbacks may change the world while a list is being walked, so the passes work on
 * copies and resolve each handle again before using it.
 */
#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The world built last. The free resolve functions and World::Current read it, so a handle into
// another world resolves to null through them.
World* g_current = nullptr;
std::atomic<std::uint32_t> g_nextSerial{1};

constexpr int Index(CallbackList list) {
    return static_cast<int>(list);
}

// Lower execution order runs first, and equal orders run in registration order: (order -5,
// sequence 9) comes before (0, 2), which comes before (0, 7).
bool EntryBefore(const auto& a, const auto& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}

// "engine::PhysicsScene" rather than the compiler's mangled name.
std::string ReadableName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc buffer that the caller owns, hence std::free as the deleter.
    // When it fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

MissingServiceError::MissingServiceError(const std::type_info& service)
    : std::runtime_error("this world has no " + ReadableName(service) + " service") {}

void World::LogFault(const Component& component, const char* step, const char* what) {
    log::Error("{}.{}: {}", component.TypeName(), step, what);
}

// ---- references

Component* ResolveComponent(SlotHandle handle) {
    return g_current ? g_current->ResolveComponent(handle) : nullptr;
}
SceneObject* ResolveObject(SlotHandle handle) {
    return g_current ? g_current->ResolveObject(handle) : nullptr;
}

void ThrowNullReference(const char* what) {
    throw NullReferenceError(std::string("empty ") + what + " followed");
}

ObjectRef::ObjectRef(SceneObject* object) : handle_(object ? object->Handle() : SlotHandle{}) {}

// A handle resolves only in the world that issued it and only while its slot's generation matches.
// If a component at index 3, generation 2 is freed, the slot moves to generation 3, so the old
// handle gives null even after a new component takes index 3.
Component* World::ResolveComponent(SlotHandle handle) const {
    if (handle.world != serial_ || handle.generation == 0 || handle.index >= componentSlots_.size())
        return nullptr;
    const ComponentSlot& slot = componentSlots_[handle.index];
    return slot.generation == handle.generation ? slot.component : nullptr;
}

SceneObject* World::ResolveObject(SlotHandle handle) const {
    if (handle.world != serial_ || handle.generation == 0 || handle.index >= objectSlots_.size())
        return nullptr;
    const ObjectSlot& slot = objectSlots_[handle.index];
    return slot.generation == handle.generation ? slot.object.get() : nullptr;
}

// ---- world

World::World() : serial_(g_nextSerial++) {
    g_current = this;
    // The persistent scene is owned in scenes_ like the others but is kept out of loadOrder_, so
    // LoadedScenes does not return it and UnloadScene never picks it as the next active scene.
    auto persistent = std::make_unique<Scene>();
    persistent->name_ = "SurvivesLoads";
    persistent->persistent_ = true;
    persistentScene_ = persistent.get();
    scenes_.push_back(std::move(persistent));
}

World::~World() {
    // Tear down without running steps: the run is over.
    sequences_.StopAll();
    // Clearing the object slots destroys the objects and the components they own; the component
    // slots hold plain pointers and own nothing.
    objectSlots_.clear();
    componentSlots_.clear();
    // A newer world may have become current in the meantime, and it must stay so.
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    if (!g_current) throw NullReferenceError("no world is running");
    return *g_current;
}

World* World::TryCurrent() {
    return g_current;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::move(name);
    scene->buildIndex_ = buildIndex;
    scene->serial_ = ++sceneSerial_;
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    // The reference stays valid when scenes_ grows, because each scene has its own allocation. The
    // first scene made while none is active becomes the active one.
    loadOrder_.push_back(&ref);
    if (!activeScene_) activeScene_ = &ref;
    return ref;
}

// A request for an unloaded or persistent scene is ignored without an error, so new root objects
// do not land there by default.
void World::SetActiveScene(Scene& scene) {
    if (scene.loaded_ && !scene.persistent_) activeScene_ = &scene;
}

std::vector<Scene*> World::LoadedScenes() const {
    return loadOrder_;
}

// The scene goes with its objects: a game that loads scene after scene keeps only the scenes
// that are loaded. Objects that an OnDestroyed made in the scene go with it too.
void World::UnloadScene(Scene& scene) {
    if (!scene.loaded_ || scene.persistent_) return;
    // Cleared before any callback runs, so an OnDestroyed that unloads this scene again returns at
    // once and cannot make it active again.
    scene.loaded_ = false;
    // Passes repeat until one destroys nothing, which picks up roots that an OnDestroyed added
    // during the pass before. The roots are copied because destroying one edits the scene's own
    // list.
    for (bool destroyed = true; destroyed;) {
        destroyed = false;
        const std::vector<SceneObject*> roots = scene.roots_;
        for (SceneObject* root : roots) {
            if (ResolveObject(root->Handle()) != root) continue;
            DestroyObjectNow(*root);
            destroyed = true;
        }
    }
    std::erase(loadOrder_, &scene);
    if (activeScene_ == &scene) activeScene_ = loadOrder_.empty() ? nullptr : loadOrder_.front();
    // The scene is freed here, so the caller's reference is dead once this returns.
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& kept) { return kept.get() == &scene; });
}

// ---- objects

SlotHandle World::AllocateObject(std::unique_ptr<SceneObject> object) {
    // Freed slots are reused last in, first out. Their generation already moved on when they were
    // freed, so the new handle differs from the earlier ones for the same index.
    std::uint32_t index;
    if (!freeObjectSlots_.empty()) {
        index = freeObjectSlots_.back();
        freeObjectSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objectSlots_.size());
        objectSlots_.emplace_back();
    }
    // Taken only after the vector has grown, since growing may move the slots.
    ObjectSlot& slot = objectSlots_[index];
    slot.object = std::move(object);
    return {index, slot.generation, serial_};
}

SlotHandle World::AllocateComponent(Component* component) {
    std::uint32_t index;
    if (!freeComponentSlots_.empty()) {
        index = freeComponentSlots_.back();
        freeComponentSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(componentSlots_.size());
        componentSlots_.emplace_back();
    }
    ComponentSlot& slot = componentSlots_[index];
    slot.component = component;
    return {index, slot.generation, serial_};
}

// With a parent, the object joins the parent's scene and the scene argument is ignored. Otherwise
// it becomes a root of the given scene, or else of the active one.
SceneObject& World::CreateObject(std::string name, SceneObject* parent, Scene* scene) {
    std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name)));
    SceneObject& object = *owned;
    object.handle_ = AllocateObject(std::move(owned));
    // While a batch is being instantiated, new objects stay inactive and run no callbacks until
    // the outermost EndInstantiate sets their state.
    object.instantiating_ = instantiating_ > 0;
    if (parent) {
        object.parent_ = parent;
        object.scene_ = parent->scene_;
        parent->children_.push_back(&object);
        object.activeInHierarchy_ = !object.instantiating_ && parent->activeInHierarchy_;
    } else {
        Scene* target = scene ? scene : activeScene_;
        // With no scene to use, one is made on the spot, and CreateScene also makes it the active
        // scene.
        if (!target) target = &CreateScene("Untitled", -1);
        object.scene_ = target;
        target->roots_.push_back(&object);
        object.activeInHierarchy_ = !object.instantiating_;
    }
    return object;
}

// Order and callback bits are copied from the type so that the frame passes need not look it up.
// The growing sequence number settles ties in order. No callback runs here.
void World::RegisterComponent(Component& component, const TypeInfo& type) {
    component.type_ = &type;
    component.handle_ = AllocateComponent(&component);
    component.executionOrder_ = type.ExecutionOrder();
    component.callbacks_ = type.Callbacks();
    component.sequence_ = ++nextSequence_;
}

// Only marks and queues; the object lives on until the next FlushDestroyed. The whole subtree is
// marked, so a later Destroy of a child or of one of its components adds no second entry.
void World::Destroy(SceneObject& object) {
    if (object.destroyRequested_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_)
            c->destroyRequested_ = true;
    }
    pendingObjectDestroys_.push_back(object.Handle());
}

void World::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingComponentDestroys_.push_back(component.Handle());
}

// Scenes hold their objects by root, so the whole tree moves: marking Hand in Player/Arm/Hand
// moves Player. Each object's scene pointer must follow, since the old scene is freed when it
// unloads.
void World::MarkSurviveLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (root->scene_ == persistentScene_) return;
    std::erase(root->scene_->roots_, root);
    persistentScene_->roots_.push_back(root);
    std::vector<SceneObject*> subtree;
    CollectSubtree(*root, subtree);
    for (SceneObject* o : subtree)
        o->scene_ = persistentScene_;
}

// Uses the output as its own work queue and so collects level by level: A with children B and C,
// and D under B, gives A, B, C, D. Parents always come before their children, which activation and
// freeing rely on. Entries already in the output are not expanded again.
void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (std::size_t i = out.size() - 1; i < out.size(); ++i) {
        for (SceneObject* child : out[i]->children_)
            out.push_back(child);
    }
}

// ---- activation

void World::EndInstantiate(const std::vector<SceneObject*>& roots) {
    if (instantiating_ > 0) --instantiating_;
    if (instantiating_ > 0) return;  // nested instantiation: the outermost End runs pass two

    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots) {
        std::vector<SceneObject*> subtree;
        CollectSubtree(*root, subtree);
        // Pre-order keeps file order and parents before children.
        for (SceneObject* o : subtree) {
            o->instantiating_ = false;
            bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
            o->activeInHierarchy_ = parentActive && o->activeSelf_;
            objects.push_back(o);
        }
    }
    std::vector<ListEntry> pass;
    for (SceneObject* o : objects) {
        if (!o->activeInHierarchy_) continue;
        for (auto& c : o->components_)
            pass.push_back({c->executionOrder_, c->sequence_, c->Handle(), 0});
    }
    std::stable_sort(pass.begin(), pass.end(),
                     [](const ListEntry& a, const ListEntry& b) { return EntryBefore(a, b); });
    // Each component gets OnCreate and then directly OnActivate before the next one has its turn.
    // A disabled component still gets OnCreate. The activity checks are repeated because an
    // earlier callback may have switched the object off.
    for (const ListEntry& e : pass) {
        Component* c = ResolveComponent(e.handle);
        if (!c || !c->object_->activeInHierarchy_) continue;
        EnsureCreated(*c);
        if (c->enabled_ && c->object_->activeInHierarchy_ && !c->activated_) Activate(*c);
    }
}

// Drops a batch without running any callbacks and closes its level of instantiation.
void World::DiscardInstantiated(const std::vector<SceneObject*>& roots) {
    // Each list the roots hang in is swept once: a refused file of many roots must not cost
    // the square of their number.
    const std::unordered_set<const SceneObject*> discarded(roots.begin(), roots.end());
    std::unordered_set<std::vector<SceneObject*>*> lists;
    for (SceneObject* root : roots) {
        if (root->parent_) {
            lists.insert(&root->parent_->children_);
            root->parent_ = nullptr;
        } else if (root->scene_) {
            lists.insert(&root->scene_->roots_);
        }
    }
    // The roots leave their lists before any is freed. A root hanging under another discarded root
    // is thereby no longer in that tree and is freed once, on its own turn.
    for (std::vector<SceneObject*>* list : lists)
        std::erase_if(*list, [&](const SceneObject* o) { return discarded.contains(o); });
    for (SceneObject* root : roots)
        FreeObjectTree(*root);
    if (instantiating_ > 0) --instantiating_;
}

void World::RefreshActivation(SceneObject& object) {
    if (object.instantiating_) return;
    bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    UpdateHierarchyActive(object, parentActive);
}

// Applies a change of activity to the object's components first, then to its children. If the
// object's state does not change, the children's cannot either, so the walk stops there.
void World::UpdateHierarchyActive(SceneObject& object, bool parentActive) {
    bool active = parentActive && object.activeSelf_;
    if (active == object.activeInHierarchy_) return;
    // Set before the callbacks, so that they see the new state and a nested change compares
    // against it.
    object.activeInHierarchy_ = active;
    std::vector<SlotHandle> components;
    for (auto& c : object.components_)
        components.push_back(c->Handle());
    for (SlotHandle h : components) {
        Component* c = ResolveComponent(h);
        if (!c || c->object_ != &object) continue;
        // The nested call has already walked the components and children with the newer state, so
        // going on here would undo its work.
        if (object.activeInHierarchy_ != active) return;  // a callback flipped it back
        if (active) {
            EnsureCreated(*c);
            if (c->enabled_ && object.activeInHierarchy_ && !c->activated_) Activate(*c);
        } else {
            // Stopped even for a component that was disabled and so gets no OnDeactivate.
            // Deactivate itself stops no sequences.
            sequences_.StopOwnedBy(c);
            if (c->activated_) Deactivate(*c);
        }
    }
    std::vector<SlotHandle> children;
    for (SceneObject* child : object.children_)
        children.push_back(child->Handle());
    for (SlotHandle h : children) {
        SceneObject* child = ResolveObject(h);
        // Passes the object's state as it is now, because a callback in an earlier child may have
        // changed it during this loop.
        if (child && child->parent_ == &object) UpdateHierarchyActive(*child, object.activeInHierarchy_);
    }
}

void World::EnsureCreated(Component& component) {
    if (component.created_) return;
    // Set before the call, so that a change of activity or of the enabled state made inside
    // OnCreate cannot start it a second time.
    component.created_ = true;
    Guarded(component, "OnCreate", [&] { component.OnCreate(); });
}

// The component is listed before OnActivate runs. If OnActivate disables the component, Deactivate
// then finds the entries and takes them back; listing afterwards would leave an inactive component
// in the lists.
void World::Activate(Component& component) {
    component.activated_ = true;
    using namespace callback_bits;
    if (component.callbacks_ & kFrame) List(component, CallbackList::Frame);
    if (component.callbacks_ & kAfterFrame) List(component, CallbackList::AfterFrame);
    if (component.callbacks_ & kPhysicsStep) List(component, CallbackList::PhysicsStep);
    // OnFirstFrame runs once in a component's life. The queued flag keeps a component that is
    // switched off and on again before its turn from being queued twice.
    if ((component.callbacks_ & kFirstFrame) && !component.started_ && !component.queuedForFirstFrame_) {
        component.queuedForFirstFrame_ = true;
        firstFrameQueue_.push_back({component.executionOrder_, component.sequence_, component.Handle(), 0});
    }
    Guarded(component, "OnActivate", [&] { component.OnActivate(); });
}

// A waiting first-frame entry is left in its queue; RunFirstFrames drops it if the component is
// still inactive by then.
void World::Deactivate(Component& component) {
    component.activated_ = false;
    for (int i = 0; i < Index(CallbackList::Count); ++i)
        Unlist(component, static_cast<CallbackList>(i));
    Guarded(component, "OnDeactivate", [&] { component.OnDeactivate(); });
}

void World::OnComponentEnabledChanged(Component& component) {
    SceneObject& object = *component.object_;
    // A component that is not created yet needs nothing here: the activation pass reads its
    // enabled flag when its turn comes.
    if (!object.activeInHierarchy_ || object.instantiating_ || !component.created_) return;
    if (component.enabled_ && !component.activated_) Activate(component);
    if (!component.enabled_ && component.activated_) Deactivate(component);
}

void World::List(Component& component, CallbackList list) {
    int i = Index(list);
    if (component.listed_[i]) return;
    component.listed_[i] = true;
    // An earlier entry may still lie dead in the list. After listing, unlisting and listing again,
    // the list can hold entries with epochs 1 and 2, and only the one matching the component's
    // epoch 2 runs.
    ++component.listEpoch_[i];
    ListEntry entry{component.executionOrder_, component.sequence_, component.Handle(),
                    component.listEpoch_[i]};
    auto& entries = lists_[i].entries;
    // Inserting at the sorted place keeps the list in execution order, so RunList never has to
    // sort it.
    auto at = std::upper_bound(entries.begin(), entries.end(), entry,
                               [](const ListEntry& a, const ListEntry& b) { return EntryBefore(a, b); });
    entries.insert(at, entry);
}

// The entry stays in the list and is only counted as dead, which makes unlisting cheap; RunList
// sweeps dead entries out later.
void World::Unlist(Component& component, CallbackList list) {
    int i = Index(list);
    if (!component.listed_[i]) return;
    component.listed_[i] = false;
    ++lists_[i].dead;
}

// ---- the frame

void World::Step(float unscaledDeltaTime) {
    if (unscaledDeltaTime < 0) unscaledDeltaTime = 0;
    // Read once, so the listener that got OnFrameBegin is also the one that gets OnFrameEnd, even
    // if it is replaced during the frame. It must live until the frame ends.
    InputListener* listener = input_.Listener();
    if (listener) listener->OnFrameBegin(unscaledDeltaTime);
    // A long frame is cut to the maximum before scaling, while the unscaled times keep its real
    // length. A negative time scale counts as 0. A 0.01 s frame within the maximum, at time scale
    // 0.5, advances game time by 0.005 s.
    float scaled = std::min(unscaledDeltaTime, Time::kMaximumDeltaTime) * std::max(time_.timeScale, 0.0f);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.deltaTime = scaled;
    time_.time += scaled;
    time_.unscaledTime += unscaledDeltaTime;

    input_.BeginFrame();
    // Iterates over a copy, so a system may add or remove systems from inside the call.
    for (FrameSystem* system : std::vector<FrameSystem*>(systems_))
        system->BeginFrame();
    RunFirstFrames();
    RunPhysics(scaled);
    // RunPhysics leaves the fixed step in deltaTime, so the frame's own value is put back before
    // OnFrame.
    time_.deltaTime = scaled;
    // Runs again for components activated during physics, so they can still take part in this
    // frame's OnFrame.
    RunFirstFrames();
    RunList(CallbackList::Frame, &Component::OnFrame, "OnFrame");
    sequences_.Resume();
    RunList(CallbackList::AfterFrame, &Component::OnAfterFrame, "OnAfterFrame");
    for (FrameSystem* system : std::vector<FrameSystem*>(systems_))
        system->EndFrame();
    FlushDestroyed();
    RunEndOfFrame();
    if (listener) listener->OnFrameEnd();
}

void World::RunFirstFrames() {
    if (firstFrameQueue_.empty()) return;
    // The queue is moved out first: a component activated by one of these calls lands in the fresh
    // queue and waits for the next RunFirstFrames.
    auto queue = std::move(firstFrameQueue_);
    firstFrameQueue_.clear();
    std::stable_sort(queue.begin(), queue.end(),
                     [](const ListEntry& a, const ListEntry& b) { return EntryBefore(a, b); });
    for (const ListEntry& e : queue) {
        Component* c = ResolveComponent(e.handle);
        if (!c) continue;
        c->queuedForFirstFrame_ = false;
        if (c->started_ || !c->activated_) continue;  // requeued on its next activation
        c->started_ = true;
        Guarded(*c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
    }
}

// Spends the frame's scaled time in fixed steps and carries the rest over: with a 0.02 s step, a
// 0.05 s frame runs two steps and keeps 0.01 s. At time scale 0 nothing runs. The step length is
// read once, so a change made in a callback counts from the next frame.
void World::RunPhysics(float scaledDeltaTime) {
    if (scaledDeltaTime <= 0) return;
    const float step = time_.fixedDeltaTime;
    physicsAccumulator_ += scaledDeltaTime;
    int steps = 0;
    // The slack keeps 0.02 s frames from drifting into an occasional skipped step.
    while (physicsAccumulator_ + 1e-6f >= step && steps < Time::kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        time_.deltaTime = step;
        // In each step the components run before the systems, so what OnPhysicsStep sets is in
        // place when FixedStep runs.
        RunList(CallbackList::PhysicsStep, &Component::OnPhysicsStep, "OnPhysicsStep");
        for (FrameSystem* system : std::vector<FrameSystem*>(systems_))
            system->FixedStep(step);
    }
    // When the step limit is hit, at most one step of backlog is kept: a remainder of 0.09 s
    // becomes 0.02 s. Without this, one slow frame would burden many that follow.
    if (steps == Time::kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, step);
    // The slack can let a step run slightly early: 0.0199995 minus 0.02 is just below zero and is
    // put back to 0.
    physicsAccumulator_ = std::max(physicsAccumulator_, 0.0f);
}

void World::RunList(CallbackList list, void (Component::*step)(), const char* name) {
    CallbackListState& state = lists_[Index(list)];
    const int i = Index(list);
    auto valid = [&](const ListEntry& e) {
        Component* c = ResolveComponent(e.handle);
        return c && c->listed_[i] && c->listEpoch_[i] == e.epoch;
    };
    // Sweeps once more than a quarter of the entries are dead, so the cost is spread over many
    // unlistings: with 10 entries the limit is 2, and the third dead one triggers it.
    if (state.dead > state.entries.size() / 4) {
        std::erase_if(state.entries, [&](const ListEntry& e) { return !valid(e); });
        state.dead = 0;
    }
    if (state.entries.empty()) return;
    // Callbacks may list and unlist components during the pass. A component listed meanwhile waits
    // for the next pass, and one unlisted is caught by the check in the loop.
    const std::vector<ListEntry> snapshot = state.entries;
    for (const ListEntry& e : snapshot) {
        Component* c = ResolveComponent(e.handle);
        if (!c || !c->listed_[i] || c->listEpoch_[i] != e.epoch || !c->activated_) continue;
        // A component activated during OnFrame is already listed for this frame's OnAfterFrame,
        // but it is held back until its OnFirstFrame has run.
        if ((c->callbacks_ & callback_bits::kFirstFrame) && !c->started_) continue;
        Guarded(*c, name, [&] { (c->*step)(); });
    }
}

// Each component is resolved and checked just before its call, so if one handler switches the
// object off, the components after it get nothing.
void World::DeliverContact(SceneObject& self, ContactKind kind, const Contact& contact) {
    if (!self.activeInHierarchy_) return;
    std::vector<SlotHandle> components;
    for (auto& c : self.components_)
        components.push_back(c->Handle());
    for (SlotHandle h : components) {
        Component* c = ResolveComponent(h);
        if (!c || !c->activated_) continue;
        switch (kind) {
            case ContactKind::TriggerEnter:
                Guarded(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(contact); });
                break;
            case ContactKind::TriggerStay:
                Guarded(*c, "OnTriggerStay", [&] { c->OnTriggerStay(contact); });
                break;
            case ContactKind::TriggerExit:
                Guarded(*c, "OnTriggerExit", [&] { c->OnTriggerExit(contact); });
                break;
            case ContactKind::CollisionEnter:
                Guarded(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(contact); });
                break;
        }
    }
}

// Actions queued by an action run in this same frame, in a further batch, so an action must not
// queue itself again without end. Destruction is flushed after each batch, and an action that
// throws a standard exception is logged without stopping the others.
void World::RunEndOfFrame() {
    while (!endOfFrame_.empty()) {
        auto actions = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& action : actions) {
            try {
                action();
            } catch (const std::exception& e) {
                log::Error("End of frame: {}", e.what());
            }
        }
        FlushDestroyed();
    }
}

// ---- destruction

void World::FlushDestroyed() {
    // Repeats because an OnDestroyed may queue more. Both queues are moved out first, and an entry
    // whose target is already gone resolves to null and is skipped.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (SlotHandle h : components) {
            if (Component* c = ResolveComponent(h)) DestroyComponentNow(*c);
        }
        for (SlotHandle h : objects) {
            if (SceneObject* o = ResolveObject(h)) DestroyObjectNow(*o);
        }
    }
}

void World::DestroyComponentNow(Component& component) {
    SlotHandle handle = component.Handle();
    sequences_.StopOwnedBy(&component);
    if (component.activated_) Deactivate(component);
    // A component whose OnCreate never ran gets no OnDestroyed either.
    if (component.created_) Guarded(component, "OnDestroyed", [&] { component.OnDestroyed(); });
    if (Component* c = ResolveComponent(handle)) FreeComponent(*c);
}

void World::DestroyObjectNow(SceneObject& object) {
    SlotHandle handle = object.Handle();
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<SlotHandle> components;
    for (SceneObject* o : subtree) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_) {
            c->destroyRequested_ = true;
            components.push_back(c->Handle());
        }
    }
    // The whole subtree is deactivated before the first OnDestroyed runs, and nothing is freed
    // until the last has run, so an OnDestroyed can still reach the rest of its tree.
    for (SlotHandle h : components) {
        if (Component* c = ResolveComponent(h)) {
            sequences_.StopOwnedBy(c);
            if (c->activated_) Deactivate(*c);
        }
    }
    for (SceneObject* o : subtree)
        o->activeInHierarchy_ = false;
    for (SlotHandle h : components) {
        if (Component* c = ResolveComponent(h); c && c->created_) {
            Guarded(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
        }
    }
    if (SceneObject* o = ResolveObject(handle)) {
        DetachFromParentOrScene(*o);
        FreeObjectTree(*o);
    }
}

// Parent and scene lists hold plain pointers, so the object must leave them before it is freed.
void World::DetachFromParentOrScene(SceneObject& object) {
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    } else if (object.scene_) {
        std::erase(object.scene_->roots_, &object);
    }
}

void World::FreeComponent(Component& component) {
    SceneObject& owner = *component.object_;
    for (int i = 0; i < Index(CallbackList::Count); ++i)
        Unlist(component, static_cast<CallbackList>(i));
    ComponentSlot& slot = componentSlots_[component.Handle().index];
    slot.component = nullptr;
    // The new generation makes the old handles stale. On overflow, 4294967295 would wrap to 0,
    // which the resolve functions reject, so the count goes on at 1.
    if (++slot.generation == 0) slot.generation = 1;
    freeComponentSlots_.push_back(component.Handle().index);
    // Erasing the owning pointer destroys the component, so this comes after the last use of its
    // handle.
    std::erase_if(owner.components_,
                  [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::FreeObjectTree(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Component handles of the whole tree go stale before the first object is destroyed.
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            for (int i = 0; i < Index(CallbackList::Count); ++i)
                Unlist(*c, static_cast<CallbackList>(i));
            ComponentSlot& slot = componentSlots_[c->Handle().index];
            slot.component = nullptr;
            if (++slot.generation == 0) slot.generation = 1;
            freeComponentSlots_.push_back(c->Handle().index);
        }
    }
    // Free children before parents; each object owns its components.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        std::uint32_t index = (*it)->Handle().index;
        ObjectSlot& slot = objectSlots_[index];
        // Moved on before the reset, so the object's handle no longer resolves while its
        // destructor runs.
        if (++slot.generation == 0) slot.generation = 1;
        slot.object.reset();
        freeObjectSlots_.push_back(index);
    }
}

// ---- look-ups

bool World::Matches(const SceneObject& object, bool includeInactive) {
    return includeInactive || object.activeInHierarchy_;
}

// Visits depth first, loaded scenes in load order and the persistent scene last. It walks the live
// lists, so the visitor must not create, destroy or move objects.
void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    auto walk = [&](auto& self, SceneObject& o) -> void {
        visit(o);
        for (SceneObject* child : o.children_)
            self(self, *child);
    };
    for (Scene* scene : loadOrder_) {
        for (SceneObject* root : scene->roots_)
            walk(walk, *root);
    }
    for (SceneObject* root : persistentScene_->roots_)
        walk(walk, *root);
}

Component* World::FindFirstOfType(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        // The walk cannot be stopped early, so once a match is found the remaining visits do
        // nothing. Only the object's activity is tested, not whether the component is enabled.
        if (found || !Matches(object, includeInactive)) return;
        found = object.GetComponent(type);
    });
    return found;
}

SceneObject* World::FindByPath(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    std::vector<std::string_view> names;
    std::size_t start = 1;
    // "/Player/Arm" gives Player and Arm. "/" gives a single empty name and is refused below,
    // while a trailing slash adds an empty last name, which only a child with an empty name would
    // match.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (names.empty() || names.front().empty()) return nullptr;
    // When a branch matches at first but fails further down, the search goes on with the next
    // sibling, so several objects may share a name. Inactive objects are found too.
    auto descend = [&](auto& self, SceneObject& o, std::size_t depth) -> SceneObject* {
        if (o.name_ != names[depth]) return nullptr;
        if (depth + 1 == names.size()) return &o;
        for (SceneObject* child : o.children_) {
            if (SceneObject* hit = self(self, *child, depth + 1)) return hit;
        }
        return nullptr;
    };
    std::vector<Scene*> scenes = loadOrder_;
    scenes.push_back(persistentScene_);
    for (Scene* scene : scenes) {
        for (SceneObject* root : scene->roots_) {
            if (SceneObject* hit = descend(descend, *root, 0)) return hit;
        }
    }
    return nullptr;
}

}  // namespace engine
