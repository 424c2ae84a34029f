#pragma once

#include "engine/audio/AudioChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"

// The chapter's own sound between cues (hum, drips, a train far off), looping on its channel for
// as long as the chapter runs and the sound switch is on, so the depot is never dead silent.
class ChapterAmbience : public engine::Component {
  public:
    engine::Ref<engine::AudioChannel> source;

    void OnFrame() override;
    void OnDeactivate() override;

    static void Reflect(engine::TypeBuilder<ChapterAmbience>& type);
};
