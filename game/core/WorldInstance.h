#pragma once

#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

// The registered instance of a singleton, kept by the world the game runs in. It reads like a
// static field (`GameDataManager::Instance->playerData`), but each world holds its own: a world
// built after another starts with no instance and never reaches the first one's. Outside any
// running world it reads as empty.
template <class T>
class WorldInstance {
  public:
    T* Get() const { return Registered().Get(); }
    operator engine::Ref<T>() const { return Registered(); }
    T* operator->() const { return Registered().operator->(); }
    T& operator*() const { return *Registered(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Makes `instance` the one its world's readers find.
    void Set(engine::World& world, engine::Ref<T> instance) { world.State<Held>().instance = instance; }

    friend bool operator==(const WorldInstance& held, std::nullptr_t) { return held.Get() == nullptr; }
    friend bool operator==(const WorldInstance& held, const T* other) { return held.Get() == other; }
    template <class U>
    friend bool operator==(const WorldInstance& held, const engine::Ref<U>& other) {
        return held.Registered() == other;
    }

  private:
    struct Held {
        engine::Ref<T> instance;
    };

    engine::Ref<T> Registered() const {
        engine::World* world = engine::World::TryCurrent();
        return world != nullptr ? world->State<Held>().instance : engine::Ref<T>();
    }
};
