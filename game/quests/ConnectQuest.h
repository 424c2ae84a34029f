#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/interactables/HoldableObject.h"
#include "game/quests/MiniGameQuest.h"

// Rest a hand on one or two sockets until they light up; the exit door opens once every
// socket the quest has is done, in whichever order.
class ConnectQuest : public MiniGameQuest {
  public:
    engine::Ref<HoldableObject> holdable1;
    engine::Ref<HoldableObject> holdable2;  // may be empty

    // The door is step 0, the sockets steps 1 and 2.
    void SetUp_DefaultState() override;
    void OnDoStep(int indexInQuest) override;
    // Sockets are held whenever a hand rests on them, also before the quest is current; the
    // quest then completes as soon as the chapter reaches it.
    void OnBecameCurrent() override;

    static void Reflect(engine::TypeBuilder<ConnectQuest>& type);

  private:
    bool EverySocketDone() const;
};
