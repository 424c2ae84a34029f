#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/BaseQuest.h"
#include "game/quests/Door.h"
#include "game/quests/Key.h"

// Getting out through a run of doors. Every door needs a password once the quest has set it
// up: door 0 is locked by the key's colour code, and entering that code on the entry panel
// completes the quest; the other doors open as soon as the player walks into them. Without a
// key, walking into door 0 completes the quest at once.
class EscapeQuest : public BaseQuest {
  public:
    std::vector<engine::Ref<Door>> doors;  // at least one; a door's position is its step
    engine::Ref<Key> key;                  // optional

    void Init(int questIndex, bool isCleared) override;
    void OnDoStep(int indexInQuest) override;
    // Only the current quest acts: it opens door 0 and moves the chapter on.
    void OnComplete() override;

    void OnBecameCurrent() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<EscapeQuest>& type);

  private:
    // One right code completes one quest: the quest that completing made current may be an
    // escape quest listening later in the same raise, and it must ask for its own code.
    void OnRightCode();

    // Right codes entered in the whole run before this quest became current.
    std::uint64_t codesBeforeCurrent_ = 0;
};
