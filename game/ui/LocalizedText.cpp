/*
 * Looks up the term's translation and writes it into the object's label. Creation, activation and
 * each frame go through one check, which returns early while the table's revision is unchanged.
 */
#include "game/ui/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyledLabel.h"
#include "game/core/TypeRegistration.h"
#include "game/ui/Translate.h"

void LocalizedText::OnCreate() {
    WriteIfLanguageChanged();
}

void LocalizedText::OnActivate() {
    WriteIfLanguageChanged();
}

void LocalizedText::OnFrame() {
    WriteIfLanguageChanged();
}

void LocalizedText::WriteIfLanguageChanged() {
    // Changed also records the revision, so a missing label is logged once per language change and
    // not on every frame.
    if (!language_.Changed(GetWorld())) return;
    const std::string text = Translate(GetWorld(), term);
    if (auto* label = Object().GetComponent<engine::Label>()) {
        label->text = text;
    } else if (auto* styled = Object().GetComponent<engine::StyledLabel>()) {
        styled->text = text;
    } else {
        engine::log::Error("LocalizedText on {}: no label to write \"{}\" into", Object().Name(), term);
    }
}

void LocalizedText::Reflect(engine::TypeBuilder<LocalizedText>& type) {
    type.Base<engine::Component>().Field("term", &LocalizedText::term);
}

CLASPRIG_GAME_TYPE(LocalizedText);
