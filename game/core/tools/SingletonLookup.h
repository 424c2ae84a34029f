#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/WorldInstance.h"

namespace Korvex::Essentials::Scripts::Tools {

// "[Prefix-ShortTypeName]": the name of an object made on demand for a missing singleton, so
// it is recognisable in the hierarchy and to the automation driver.
template <class T>
std::string SingletonObjectName(const char* prefix) {
    return std::string("[") + prefix + "-" + engine::TypeRegistry::Global().Of<T>().Name() + "]";
}

// The instance of a singleton that always exists once asked for: the one the current world
// registered, else the first active one in its loaded scenes, else a new one on an object of
// its own. The new component's creation step normally registers itself; the assignment covers
// one that does not.
template <class T>
engine::Ref<T> FindOrMakeInstance(WorldInstance<T>& instance, const char* prefix) {
    if (instance == nullptr) {
        engine::World& world = engine::World::Current();
        instance.Set(world, world.FindFirst<T>());
        if (instance == nullptr) {
            engine::SceneObject& holder = world.CreateObject(SingletonObjectName<T>(prefix));
            T* created = holder.AddComponent<T>();
            if (instance == nullptr) instance.Set(world, created);
        }
    }
    return instance;
}

}  // namespace Korvex::Essentials::Scripts::Tools
