#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/IInteractableObject.h"

// Holds the colour code of an escape quest's locked door. Touching it, with the body or a
// launched hand, at any time, shows the code on the code panel and makes it the code that the
// entry panel matches. No quest sets a key up; it has no state and stays in the level.
class Key : public engine::Component, public IInteractableObject {
  public:
    static constexpr int kCodeValues = 9;  // one per button of the entry panel

    // False: a new code is drawn on the key's first frame, each time the chapter starts.
    bool isFixedPassword = false;
    // Four button indices, 0 to 8.
    std::vector<int> passwords{2, 7, 4, 0};

    using IInteractableObject::SetUp_DefaultState;
    void SetUp_DefaultState(int index, bool defaultState) override;
    void OnInteract() override;
    const std::vector<int>& GetPassword() const { return passwords; }

    void OnFirstFrame() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

    static void Reflect(engine::TypeBuilder<Key>& type);
};
