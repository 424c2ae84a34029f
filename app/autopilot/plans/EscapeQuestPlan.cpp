// An escape quest: through the door; a code door first takes its key, reads the code the key
// shows and enters it at the door.

#include "app/autopilot/Codes.h"
#include "app/autopilot/Movement.h"
#include "app/autopilot/Pilot.h"
#include "app/autopilot/PlanStep.h"
#include "app/autopilot/PlanSupport.h"
#include "engine/core/SceneObject.h"
#include "game/core/BaseQuest.h"
#include "game/ui/ingame/IngamePanelManager.h"
#include "game/ui/ingame/PasswordEnterPanel.h"
#include "game/ui/ingame/PasswordShowPanel.h"

namespace autopilot {
namespace {

BehaviourPtr EscapeQuestStep(Pilot& pilot, BaseQuest& quest, engine::Component&) {
    std::vector<engine::SceneObject*> doors = pilot.ReadObjects(quest, "doors");
    if (doors.empty()) return nullptr;
    engine::SceneObject& door = *doors.front();
    const int questIndex = quest.indexQuest;
    Pilot* pilotPtr = &pilot;
    engine::SceneObject* key = pilot.ReadObject(quest, "key");
    if (!key) {
        return std::make_unique<WalkTo>(
            door.Position(), 0.05f, "walking through the " + door.Name(),
            [pilotPtr, questIndex] { return QuestMovedOn(*pilotPtr, questIndex); });
    }
    IngamePanelManager* panels = pilot.Panels();
    if (!panels || !panels->passwordPanel || !panels->passwordEnterPanel) return nullptr;
    engine::ObjectRef shown(&panels->passwordPanel->Object());
    engine::ObjectRef entry(&panels->passwordEnterPanel->Object());
    if (pilot.code.empty()) {
        // A code panel left open from an earlier key is closed first, so the one read is this key's.
        if (shown->ActiveInHierarchy()) {
            if (engine::SceneObject* close = ButtonCalling(*shown, "ActivePasswordPanel")) pilot.Tap(*close);
            return nullptr;
        }
        return Sequence(
            std::make_unique<WalkTo>(key->Position(), 0.1f, "taking the " + key->Name(),
                                     [shown] { return shown != nullptr && shown->ActiveInHierarchy(); }),
            std::make_unique<ReadCode>());
    }
    return Sequence(std::make_unique<WalkTo>(door.Position(), 0.05f, "walking into the code door",
                                             [entry, pilotPtr, questIndex] {
                                                 return (entry != nullptr && entry->ActiveInHierarchy()) ||
                                                        QuestMovedOn(*pilotPtr, questIndex);
                                             }),
                    std::make_unique<EnterCode>());
}

}  // namespace
}  // namespace autopilot

AUTOPILOT_PLAN_STEP(EscapeQuest, EscapeQuestStep);
