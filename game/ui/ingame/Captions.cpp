/*
 * Turns sound notices into caption lines on a label. While active it listens to two SoundManager
 * events: an effect's key is first mapped to a term, while a heard cue brings its term along, and
 * both meet in TellTerm. CaptionLines keeps the resulting lines and ages them each frame.
 */
#include "game/ui/ingame/Captions.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/audio/CaptionRules.h"
#include "game/audio/SoundManager.h"
#include "game/core/ChapterFlow.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"
#include "game/ui/Translate.h"

void Captions::OnActivate() {
    // Through a handle: a canvas whose world ends without deactivating it is no longer told.
    engine::Ref<Captions> self = this;
    listener_ = SoundManager::OnEffectPlayed(GetWorld())
                    .Add([self](AudioKey cue, std::optional<engine::Vec3> source, float seconds) {
                        if (Captions* captions = self.Get()) captions->Tell(cue, source, seconds);
                    });
    cueListener_ =
        SoundManager::OnCueHeard(GetWorld())
            .Add([self](const std::string& term, std::optional<engine::Vec3> source, float seconds) {
                if (Captions* captions = self.Get()) captions->TellTerm(term, source, seconds);
            });
}

void Captions::OnDeactivate() {
    Stop();
}

void Captions::OnDestroyed() {
    Stop();
}

// Runs on deactivation and again on destruction, so Remove can be handed ids that were already
// taken out.
void Captions::Stop() {
    SoundManager::OnEffectPlayed(GetWorld()).Remove(listener_);
    SoundManager::OnCueHeard(GetWorld()).Remove(cueListener_);
}

void Captions::OnFrame() {
    // The label is rewritten after every tick, so a line that Tick drops also leaves the screen.
    lines_.Tick(GetWorld().GetTime().deltaTime);
    ShowLines();
}

void Captions::Tell(AudioKey cue, std::optional<engine::Vec3> source, float seconds) {
    // An effect without a caption term ends here and never reaches the label.
    if (const std::optional<std::string> term = CaptionTermOf(cue)) TellTerm(*term, source, seconds);
}

void Captions::TellTerm(const std::string& term, std::optional<engine::Vec3> source, float seconds) {
    // Read anew for each cue, so a changed setting counts from the next sound; lines already
    // showing run out their time.
    const bool captionsOn =
        GameDataManager::Instance != nullptr && GameDataManager::Instance->settingData->CaptionsOn();
    const ChapterFlow* flow = ChapterFlowOf(GetWorld());
    const engine::SceneObject* camera = flow != nullptr ? flow->MainCamera() : nullptr;
    // Without a view there is nobody to tell the side to.
    if (camera == nullptr) source = std::nullopt;
    // The default pose is only a filler: without a camera the source was emptied above, so no
    // direction is told.
    const ListenerPose listener =
        camera != nullptr ? ListenerPose{camera->Position(), camera->Rotation()} : ListenerPose{};
    const engine::World& world = GetWorld();
    std::optional<std::string> caption =
        CaptionTextOf(term, captionsOn, listener, source,
                      [&world](const std::string& key) { return Translate(world, key); });
    if (!caption) return;
    lines_.Show(std::move(*caption), seconds);
    ShowLines();
}

void Captions::ShowLines() {
    if (text != nullptr) text->text = lines_.Text();
}

void Captions::Reflect(engine::TypeBuilder<Captions>& type) {
    type.Base<engine::Component>().Field("text", &Captions::text);
}

CLASPRIG_GAME_TYPE(Captions);
