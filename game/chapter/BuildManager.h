#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"

// The restart key: F1 goes back to the first scene, which boots the game again (the
// persistent managers it brings remove themselves, the ones already running stay). The first
// copy created survives every scene load, so the key works in the menu and in every chapter;
// a copy that a later scene brings (the first scene again, the menu) removes its object.
class BuildManager : public engine::Component {
  public:
    engine::ObjectRef WebGLCanvas;
    engine::ObjectRef WarningPanel;

    void OnCreate() override;
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<BuildManager>& type);
};
