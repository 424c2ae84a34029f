#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/GameRunning.h"
#include "game/core/tools/SingletonLookup.h"

namespace Korvex::Essentials::Scripts::Tools {

// A manager that always exists once asked for: found in the loaded scenes, or made on a new
// object of its own that survives scene loads. A later copy removes its whole object. (Unlike
// the global PersistentSingleton, whose managers the first scene places, this one makes its
// manager when none is found; its made object keeps the "[PersistentSingleton-" name.)
template <class T>
class OnDemandPersistentSingleton : public engine::Component {
  public:
    static engine::Ref<T> Instance() { return FindOrMakeInstance(instance_, "PersistentSingleton"); }

    void OnCreate() override {
        if (!IsGameRunning()) return;
        if (instance_ == nullptr) {
            instance_.Set(GetWorld(), static_cast<T*>(this));
            GetWorld().MarkSurviveLoads(Object());
            enabled_ = true;
        } else if (instance_.Get() != this) {
            GetWorld().Destroy(Object());
        }
    }

  protected:
    static inline WorldInstance<T> instance_;
    bool enabled_ = false;
};

}  // namespace Korvex::Essentials::Scripts::Tools
