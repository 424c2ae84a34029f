#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/GameRunning.h"
#include "game/core/tools/SingletonLookup.h"

namespace Korvex::Essentials::Scripts::Tools {

// A scene-local manager that always exists once asked for: found in the loaded scenes, or made
// on a new object of its own that goes with the scene. The newest copy wins. (Our reflection
// already lets designers edit every field a component declares, so no richer base is needed.)
template <class T>
class Singleton : public engine::Component {
  public:
    static engine::Ref<T> Instance() { return FindOrMakeInstance(instance_, "Singleton"); }

    void OnCreate() override {
        if (!IsGameRunning()) return;
        instance_.Set(GetWorld(), static_cast<T*>(this));
    }

  protected:
    static inline WorldInstance<T> instance_;
};

}  // namespace Korvex::Essentials::Scripts::Tools
