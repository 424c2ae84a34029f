#include "game/ui/ingame/Captions.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/audio/CaptionRules.h"
#include "game/audio/SoundManager.h"
#include "game/data/GameDataManager.h"
#include "game/ui/Translate.h"

void Captions::OnActivate() {
    listener_ = SoundManager::OnEffectPlayed.Add([this](AudioKey cue, std::optional<engine::Vec3> source,
                                                        float seconds) { Tell(cue, source, seconds); });
}

void Captions::OnDeactivate() {
    SoundManager::OnEffectPlayed.Remove(listener_);
}

void Captions::OnFrame() {
    lines_.Tick(GetWorld().GetTime().deltaTime);
    ShowLines();
}

void Captions::Tell(AudioKey cue, std::optional<engine::Vec3> source, float seconds) {
    const bool captionsOn =
        GameDataManager::Instance != nullptr && GameDataManager::Instance->settingData->CaptionsOn();
    const engine::SceneObject* camera = view.Get();
    // Without a view there is nobody to tell the side to.
    if (camera == nullptr) source = std::nullopt;
    const ListenerPose listener =
        camera != nullptr ? ListenerPose{camera->Position(), camera->Rotation()} : ListenerPose{};
    const engine::World& world = GetWorld();
    std::optional<std::string> caption =
        CaptionTextOf(cue, captionsOn, listener, source,
                      [&world](const std::string& term) { return Translate(world, term); });
    if (!caption) return;
    lines_.Show(std::move(*caption), seconds);
    ShowLines();
}

void Captions::ShowLines() {
    if (text != nullptr) text->text = lines_.Text();
}

void Captions::Reflect(engine::TypeBuilder<Captions>& type) {
    type.Base<engine::Component>().Field("text", &Captions::text).Field("view", &Captions::view);
}
