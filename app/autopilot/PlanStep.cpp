/*
 * Chooses the behaviour for a quest's subject by looking up the subject's type name in a table of
 * plan steps.
 */
#include "app/autopilot/PlanStep.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace autopilot {

namespace registered {
// Every plan step line of app/autopilot/plans/, gathered by the build.
std::vector<PlanStepEntry> AllEntries();
}  // namespace registered

namespace {

// The table is built at the first call and then kept. emplace keeps the first entry of a kind, so
// kinds need to be unique.
const std::unordered_map<std::string, PlanStep>& StepsByKind() {
    static const std::unordered_map<std::string, PlanStep> steps = [] {
        std::unordered_map<std::string, PlanStep> table;
        for (const PlanStepEntry& entry : registered::AllEntries())
            table.emplace(entry.kind, entry.step);
        return table;
    }();
    return steps;
}

}  // namespace

BehaviourPtr PlanFor(Pilot& pilot, BaseQuest& quest, engine::Component& subject) {
    // Climbs from the subject's own type to its bases, so a step for a derived type wins over its
    // base's.
    for (const engine::TypeInfo* kind = subject.Type(); kind; kind = kind->Base()) {
        if (auto it = StepsByKind().find(kind->Name()); it != StepsByKind().end())
            return it->second(pilot, quest, subject);
    }
    return nullptr;
}

}  // namespace autopilot
