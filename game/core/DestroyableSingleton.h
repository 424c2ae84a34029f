#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/core/WorldInstance.h"

// A scene-local manager whose newest copy wins: the chapter flow of the chapter scene being
// played. The instance is never cleared, so after the scene is left it reads as empty until
// the next chapter scene brings its own.
template <class T>
class DestroyableSingleton : public engine::Component {
  public:
    static inline WorldInstance<T> Instance;

    void OnCreate() override { Instance.Set(GetWorld(), static_cast<T*>(this)); }
};
