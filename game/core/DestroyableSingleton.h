#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A scene-local manager whose newest copy wins: the chapter flow of the chapter scene being
// played. The instance is never cleared, so after the scene is left it reads as empty until
// the next chapter scene brings its own.
template <class T>
class DestroyableSingleton : public engine::Component {
  public:
    static inline engine::Ref<T> Instance;

    void OnCreate() override { Instance = static_cast<T*>(this); }
};
