/*
 * Decides for a row of doors, whose touches come back to the quest as steps. Door 0 leads to the
 * code panel or straight to completion, and the others are simply let open. Right codes arrive
 * through an event that every escape quest listens to, so a count taken in OnBecameCurrent tells a
 * new code from one already used.
 */
#include "game/quests/EscapeQuest.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/TypeRegistration.h"
#include "game/quests/QuestCompletion.h"
#include "game/ui/ingame/IngamePanelManager.h"
#include "game/ui/ingame/PasswordEnterPanel.h"

void EscapeQuest::Init(int questIndex, bool isCleared) {
    BaseQuest::Init(questIndex, isCleared);
    for (int i = 0; i < static_cast<int>(doors.size()); ++i) {
        if (doors[i] == nullptr) {
            engine::log::Error("Escape quest '{}' has no door at position {}", Object().Name(), i);
            continue;
        }
        doors[i]->SetUp_DefaultState(engine::Ref<BaseQuest>(this), i, IsCleared());
        // Whatever the designer set: the quest decides about every one of its doors.
        doors[i]->needPassword = true;
    }
    if (doors.empty()) engine::log::Error("Escape quest '{}' has no doors to open", Object().Name());
}

void EscapeQuest::OnDoStep(int indexInQuest) {
    if (indexInQuest != 0) {
        // With three doors, steps 1 and 2 pass, while 3 is refused, as is -1, the index a door
        // holds before its set-up.
        if (indexInQuest < 0 || indexInQuest >= static_cast<int>(doors.size()) ||
            doors[indexInQuest] == nullptr) {
            engine::log::Error("Escape quest '{}' has no door {} to open", Object().Name(), indexInQuest);
            return;
        }
        // The flag must drop before the call: with it still set, the door would report this same
        // step back here and the two would call each other without end.
        doors[indexInQuest]->needPassword = false;
        doors[indexInQuest]->OnInteract();
        return;
    }
    if (key == nullptr) {
        OnComplete();
        return;
    }
    engine::Ref<IngamePanelManager> panels = IngamePanelManager::Instance();
    if (panels == nullptr || panels->passwordEnterPanel == nullptr) {
        engine::log::Error("Escape quest '{}' cannot ask for the code: the scene has no entry panel",
                           Object().Name());
        return;
    }
    // The code is handed over before the panel is shown, so the panel opens with the right one to
    // compare against.
    panels->passwordEnterPanel->SetCurrentPassword(key->passwords);
    panels->ActivePasswordEnterPanel(true);
}

void EscapeQuest::OnComplete() {
    if (doors.empty() || doors[0] == nullptr) {
        engine::log::Error("Escape quest '{}' completes without a door 0 to open", Object().Name());
        // The chapter still moves on, so a missing door reference does not hold the player here.
        CompleteIfCurrent(*this, nullptr);
        return;
    }
    CompleteIfCurrent(*this, doors[0].Get());
}

// Suppose a code raises the count to 5 and completes the quest before this one: 5 is stored here,
// and OnRightCode, reached in the same raise, sees 5 and returns. The next right code makes it 6
// and counts.
void EscapeQuest::OnBecameCurrent() {
    codesBeforeCurrent_ = PasswordEnterPanel::CorrectCodesEntered(GetWorld());
}

void EscapeQuest::OnFirstFrame() {
    engine::Ref<EscapeQuest> self(this);
    PasswordEnterPanel::OnCorrectPassword(GetWorld()).Add([self]() {
        if (self != nullptr) self->OnRightCode();
    });
}

void EscapeQuest::OnRightCode() {
    // The code that completed the quest before this one is not this quest's code.
    if (PasswordEnterPanel::CorrectCodesEntered(GetWorld()) == codesBeforeCurrent_) return;
    // A quest not yet current still holds 0 and can get this far; the completion itself then turns
    // it away.
    OnComplete();
}

// Drops every listener, not only this quest's: all escape quests of a chapter go with its scene.
void EscapeQuest::OnDestroyed() {
    PasswordEnterPanel::OnCorrectPassword(GetWorld()).Clear();
}

void EscapeQuest::Reflect(engine::TypeBuilder<EscapeQuest>& type) {
    type.Base<BaseQuest>().Field("doors", &EscapeQuest::doors).Field("key", &EscapeQuest::key);
}

CLASPRIG_CONTENT_KIND(EscapeQuest);
