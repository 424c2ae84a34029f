#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"

// The chapter script: stages the level for a quest. The plain script stages nothing, which is
// all a chapter without monsters or scares needs; chapter scripts override both hooks.
class ChapterController : public engine::Component {
  public:
    // Once per chapter scene, with the quest the chapter starts or resumes at: bring a fresh
    // level to the state that quest expects, since the earlier ones were not played here.
    virtual void OnInitQuest(int indexQuest);
    // Each time quest `indexQuest` becomes current through play, and again after a revive.
    virtual void OnQuestInteract(int indexQuest);

    static void Reflect(engine::TypeBuilder<ChapterController>& type);
};
