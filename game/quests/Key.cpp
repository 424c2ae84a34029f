/*
 * Carries a code and shows it to the player on touch. The numbers are the scene's own or are drawn
 * on the first frame; a touch gives them to the entry panel as the expected code, then opens the
 * panel that displays them.
 */
#include "game/quests/Key.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/InteractableReflection.h"
#include "game/core/PlayerTouch.h"
#include "game/core/TypeRegistration.h"
#include "game/ui/ingame/IngamePanelManager.h"

// Nothing is restored for a key, so its step and the cleared flag are ignored.
void Key::SetUp_DefaultState(int /*index*/, bool /*defaultState*/) {}

void Key::OnInteract() {
    engine::Ref<IngamePanelManager> panels = IngamePanelManager::Instance();
    if (panels == nullptr || panels->passwordEnterPanel == nullptr || panels->passwordPanel == nullptr) {
        engine::log::Error("Key '{}' touched, but the scene has no password panels to show its code",
                           Object().Name());
        return;
    }
    panels->passwordEnterPanel->SetCurrentPassword(passwords);
    panels->ActivePasswordPanel(true);
}

// Drawn once and kept, so the code shown here and the one an escape quest reads from this key
// agree.
void Key::OnFirstFrame() {
    if (isFixedPassword) return;
    for (int& value : passwords)
        value = GetWorld().GetRandom().Range(0, kCodeValues);
}

void Key::OnTriggerEnter(const engine::Contact& contact) {
    if (IsPlayerTouch(contact)) OnInteract();
}

void Key::Reflect(engine::TypeBuilder<Key>& type) {
    type.Base<engine::Component>()
        .Field("isFixedPassword", &Key::isFixedPassword)
        .Field("passwords", &Key::passwords)
        .Operation("GetPassword", &Key::GetPassword);
    ReflectInteractable(type);
}

CLASPRIG_CONTENT_KIND(Key);
