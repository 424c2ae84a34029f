#pragma once

#include "engine/core/Reflection.h"
#include "game/core/IInteractableObject.h"

// Declares both forms of the set-up and OnInteract as operations of T, as the rest of its
// public operations are, so the driver and button lists reach them by name.
template <class T>
void ReflectInteractable(engine::TypeBuilder<T>& type) {
    // The quest-remembering form lives in IInteractableObject, which is not T's first base.
    type.Operation(
            "SetUp_DefaultState",
            +[](T& self, engine::Ref<BaseQuest> quest, int index, bool defaultState) {
                self.SetUp_DefaultState(quest, index, defaultState);
            })
        .Operation("SetUp_DefaultState", static_cast<void (T::*)(int, bool)>(&T::SetUp_DefaultState))
        .Operation("OnInteract", &T::OnInteract);
}
