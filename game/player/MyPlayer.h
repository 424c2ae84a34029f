#pragma once

#include "engine/camera/OrbitCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Joystick.h"
#include "game/player/MyCharacterController.h"

// The bridge from the touch widgets to the character and its camera. Each frame it packs the
// joystick, the camera's heading and the four button presses into one input record for the
// controller, then consumes the presses; after each frame it turns the look area's drag into
// camera rotation.
class MyPlayer : public engine::Component {
  public:
    // Pixels of drag to look input: the turn per swipe follows the screen's pixel density.
    static constexpr float kLookSensitivity = 0.13f;
    // Pulling the camera in every frame keeps it at its nearest distance: the first-person view.
    static constexpr float kZoomInput = -2.0f;

    engine::Ref<engine::OrbitCamera> OrbitCamera;
    engine::ObjectRef CameraFollowPoint;
    engine::Ref<MyCharacterController> Character;
    engine::Ref<engine::Joystick> moveJoystick;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    engine::Vec3 LookInputVector() const { return lookInputVector; }

    // A caught player: the walk stops where it is, and neither the controls nor the look area
    // move the character or its camera until they are given back, so the camera is free for
    // whatever shows the catch.
    void StopControls();
    void GiveControlsBack();

    static void Reflect(engine::TypeBuilder<MyPlayer>& type);

  private:
    void HandleCharacterInput();
    void HandleCameraInput();

    engine::Vec3 lookInputVector;
};
