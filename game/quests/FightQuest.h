#pragma once

#include "game/core/BaseQuest.h"

// A quest fought out in the level itself. The base steps are all it has: nothing of its own
// completes it, so it stays current until a chapter script or level object moves the chapter
// flow on.
class FightQuest : public BaseQuest {
  public:
    static void Reflect(engine::TypeBuilder<FightQuest>& type);
};
