#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/WorldInstance.h"

// A manager that lives for the whole run: the first copy created survives every scene load,
// and a copy that a later scene brings (the first scene reloaded) removes its whole object.
template <class T>
class PersistentSingleton : public engine::Component {
  public:
    static inline WorldInstance<T> Instance;

    void OnCreate() override {
        if (Instance != nullptr) {
            GetWorld().Destroy(Object());
            return;
        }
        Instance.Set(GetWorld(), static_cast<T*>(this));
        GetWorld().MarkSurviveLoads(Object());
    }
};
