/*
 * Keeps a looping channel in step with the sound-effects switch, and silences it when the
 * component is deactivated.
 */
#include "game/audio/ChapterAmbience.h"

#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"
#include "game/core/TypeRegistration.h"

void ChapterAmbience::OnFrame() {
    if (source == nullptr) return;
    // Checked every frame: the switch can change in the pause menu's settings mid-chapter.
    const bool allowed = SoundManager::EffectsAllowed();
    // Acts only when channel and switch disagree, so a loop already sounding is not restarted each
    // frame. Without a SoundManager instance, effects count as not allowed.
    if (allowed && !source->IsPlaying()) {
        source->SetLoop(true);
        source->Play();
    } else if (!allowed && source->IsPlaying()) {
        source->Stop();
    }
}

void ChapterAmbience::OnDeactivate() {
    if (source != nullptr) source->Stop();
}

void ChapterAmbience::Reflect(engine::TypeBuilder<ChapterAmbience>& type) {
    type.Base<engine::Component>().Field("source", &ChapterAmbience::source);
}

CLASPRIG_GAME_TYPE(ChapterAmbience);
