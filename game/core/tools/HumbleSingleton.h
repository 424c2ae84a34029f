#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/WorldInstance.h"

namespace Korvex::Essentials::Scripts::Tools {

// A scene-local manager found on demand: the newest copy registers itself, and a read while
// the registered one is gone searches the loaded scenes. The look-up also finds a component
// whose own creation step has not run yet, which the chapter flow relies on during start-up.
template <class T>
class HumbleSingleton : public engine::Component {
  public:
    static engine::Ref<T> Instance() {
        if (instance_ == nullptr) {
            if (engine::World* world = engine::World::TryCurrent())
                instance_.Set(*world, world->FindFirst<T>());
            if (instance_ == nullptr) engine::log::Info("The HumbleSingleton is not found (NULL) on scene");
        }
        return instance_;
    }

    void OnCreate() override { instance_.Set(GetWorld(), static_cast<T*>(this)); }

  protected:
    static inline WorldInstance<T> instance_;
};

}  // namespace Korvex::Essentials::Scripts::Tools
