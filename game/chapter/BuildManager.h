#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"

// The restart key: F1 goes back to the first scene, which boots the game again (the
// persistent managers it brings remove themselves, the ones already running stay).
class BuildManager : public engine::Component {
  public:
    engine::ObjectRef WebGLCanvas;
    engine::ObjectRef WarningPanel;

    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<BuildManager>& type);
};
