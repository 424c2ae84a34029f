#pragma once
// What the autopilot has of the game: the controls a player has (the joystick, the look area,
// the four touch buttons and taps on what is on screen) and the view of the level a player
// has (where things are, what the panels show). It never calls a quest or sets a field.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Math.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Hand.h"
#include "game/core/InputType.h"

class GameManager;
class HandShot;
class IngamePanelManager;

namespace engine {
class NavMesh;
}

namespace autopilot {

class Pilot {
  public:
    Pilot(engine::Runtime& runtime, std::uint64_t seed);

    engine::Runtime& Runtime() { return runtime_; }
    engine::World& World() { return runtime_.GetWorld(); }
    double GameTime() const { return runtime_.GetWorld().GetTime().time; }
    double RealTime() const { return runtime_.GetWorld().GetTime().unscaledTime; }
    std::mt19937_64& Random() { return random_; }

    // ---- The controls
    // Holds the on-screen joystick at a value (each axis -1..1) until changed.
    void Stick(engine::Vec2 value);
    // Drags across the look area by that many pixels in the next frame.
    void Look(engine::Vec2 pixels);
    // A tap on a touch button; false when it is hidden or covered.
    bool Press(Korvex::InputManager::InputType button);
    // A tap on whatever widget the object is; false when it is hidden or covered.
    bool Tap(engine::SceneObject& widget);
    // Crouches or gets up through the crouch button, which toggles: pressed when the wish and the
    // button's state differ. Getting up then waits on its own until there is room overhead.
    void Crouch(bool down);
    // The button's state as the last presses left it: down from the press on, even while the
    // view is still on its way down.
    bool CrouchHeld() const { return crouchHeld_; }

    // ---- The view
    GameManager* Game() const;
    IngamePanelManager* Panels() const;
    engine::SceneObject* Body() const;
    engine::SceneObject* Eye() const;
    engine::Vec3 Feet() const;
    // The view is lowered: the player is crouched, and stays so after a press to stand until
    // there is room overhead.
    bool Crouched() const;
    HandShot* Launcher(Hand hand) const;
    const engine::NavMesh* Nav() const;
    // The point on the navigation mesh nearest to p, or p itself without a mesh.
    engine::Vec3 OnNav(engine::Vec3 p) const;
    // The object a hand fired now would land on (the aim ray), or nullptr.
    engine::SceneObject* AimedAt() const;
    // The full-screen advert's close button while one is up, else nullptr.
    engine::SceneObject* AdvertClose() const;

    // A designer field of a component read as the scene file writes it (a reference reads as
    // the target's path); null when the component has no such field.
    engine::Json Read(const engine::Component& component, std::string_view field) const;
    engine::SceneObject* ReadObject(const engine::Component& component, std::string_view field) const;
    std::vector<engine::SceneObject*> ReadObjects(const engine::Component& component,
                                                  std::string_view field) const;

    // The code last read off the key's panel, as button indices.
    std::vector<int> code;

  private:
    engine::Runtime& runtime_;
    std::mt19937_64 random_;
    bool crouchHeld_ = false;
    double crouchPressedAt_ = -1;
};

// The button of a panel whose click calls `operation`, or nullptr.
engine::SceneObject* ButtonCalling(engine::SceneObject& panel, const char* operation);
// Whether `object` is `whole` or one of its descendants.
bool Within(const engine::SceneObject* object, const engine::SceneObject* whole);

// Planar helpers: headings in degrees clockwise from +z seen from above.
float Heading(engine::Vec3 direction);
float Pitch(engine::Vec3 direction);  // positive looks down
float PlanarDistance(engine::Vec3 a, engine::Vec3 b);
float WrapDegrees(float degrees);

}  // namespace autopilot
