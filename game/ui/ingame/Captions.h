#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Label.h"
#include "game/core/AudioKey.h"
#include "game/ui/ingame/CaptionLines.h"

// The captions of the sound cues on the in-game canvas: each captioned effect the sound manager
// plays shows in `text` for as long as it sounds, told from where the chapter's camera faces
// (no direction without one). Only while the player's captions setting is on.
class Captions : public engine::Component {
  public:
    engine::Ref<engine::Label> text;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<Captions>& type);

  private:
    void Tell(AudioKey cue, std::optional<engine::Vec3> source, float seconds);
    void TellTerm(const std::string& term, std::optional<engine::Vec3> source, float seconds);
    void Stop();
    void ShowLines();

    CaptionLines lines_;
    engine::ListenerId listener_ = 0;
    engine::ListenerId cueListener_ = 0;
};
