/*
 * Carries the behaviours' wishes to the on-screen controls and answers their questions about the
 * level. Stick sets the joystick widget, Look queues a drag, and Crouch goes through Press and
 * Tap, which click through the runtime's UI events. On the reading side, Body and Eye depend on
 * Game, and Feet, Crouched, Launcher and AimedAt build on those two, so without an active game
 * they give zero, false or null. Scene objects are looked up anew at each call; what lasts between
 * frames is the random generator, the last code and the crouch button's record.
 */
#include "app/autopilot/Pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/TypeInfo.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/chapter/GameManager.h"
#include "game/player/CameraDragger.h"
#include "game/player/HandShot.h"
#include "game/player/InputSystem.h"
#include "game/player/MyCharacterController.h"
#include "game/player/StretchHand.h"
#include "game/ui/ingame/IngamePanelManager.h"

namespace autopilot {

using engine::Vec3;

namespace {

// A press of the crouch button lowers the view within a frame or two; one that has not after
// this long never took (the button was covered).
constexpr double kCrouchTakes = 0.25;

}  // namespace

Pilot::Pilot(engine::Runtime& runtime, std::uint64_t seed) : runtime_(runtime), random_(seed) {}

void Pilot::Stick(engine::Vec2 value) {
    if (auto* joystick = World().FindFirst<engine::Joystick>()) joystick->SetHeld(value);
}

// The reason for a refused drag is dropped: TurnTowards measures the remaining angle afresh at
// each call, so the next drag makes up for a lost one.
void Pilot::Look(engine::Vec2 pixels) {
    engine::Ref<CameraDragger> dragger = CameraDragger::Instance();
    if (dragger == nullptr) return;
    std::string whyNot;
    runtime_.UiEvents().QueueDrag(dragger->Object(), pixels, whyNot);
}

bool Pilot::Press(Korvex::InputManager::InputType button) {
    engine::Ref<Korvex::InputManager::InputSystem> inputs = Korvex::InputManager::InputSystem::Instance();
    if (inputs == nullptr) return false;
    engine::Ref<Korvex::InputManager::InputComponent> component = inputs->GetInputComponent(button);
    // A failed press has no effect to undo, so WalkTo can store the result in hopped_ and try the
    // jump again next frame.
    if (component == nullptr || !component->Object().ActiveInHierarchy()) return false;
    return Tap(component->Object());
}

bool Pilot::Tap(engine::SceneObject& widget) {
    if (!widget.ActiveInHierarchy()) return false;
    std::string whyNot;
    return runtime_.UiEvents().ClickObject(widget, whyNot);
}

void Pilot::Crouch(bool down) {
    // Forgets a press that did not lower the view. Pressed at 10.0 s and still upright at 10.3 s,
    // the record falls back to up and a wish to crouch presses again; at 10.2 s it still waits.
    // Without that wait, the frame after a press would press the toggle a second time and undo it.
    if (crouchHeld_ && !Crouched() && GameTime() - crouchPressedAt_ > kCrouchTakes) crouchHeld_ = false;
    if (down == crouchHeld_) return;
    // The record changes only after a press that went through, so a refused one is tried again at
    // the next call.
    if (!Press(Korvex::InputManager::InputType::Crouch)) return;
    crouchHeld_ = down;
    crouchPressedAt_ = GameTime();
}

// An inactive game object counts as no game, which makes Body and Eye null as well.
GameManager* Pilot::Game() const {
    GameManager* game = GameManager::Instance.Get();
    return game && game->Object().ActiveInHierarchy() ? game : nullptr;
}

IngamePanelManager* Pilot::Panels() const {
    return IngamePanelManager::Instance().Get();
}

engine::SceneObject* Pilot::Body() const {
    GameManager* game = Game();
    return game ? game->character.Get() : nullptr;
}

engine::SceneObject* Pilot::Eye() const {
    GameManager* game = Game();
    return game ? game->mainCamera.Get() : nullptr;
}

Vec3 Pilot::Feet() const {
    engine::SceneObject* body = Body();
    return body ? body->Position() : Vec3{};
}

bool Pilot::Crouched() const {
    engine::SceneObject* body = Body();
    auto* walker = body ? body->GetComponent<MyCharacterController>() : nullptr;
    return walker && walker->IsCrouching();
}

HandShot* Pilot::Launcher(Hand hand) const {
    engine::SceneObject* body = Body();
    auto* hands = body ? body->GetComponent<StretchHand>() : nullptr;
    if (!hands) return nullptr;
    return (hand == Hand::Blue ? hands->blueHand : hands->redHand).Get();
}

const engine::NavMesh* Pilot::Nav() const {
    return runtime_.Navigation().Mesh();
}

Vec3 Pilot::OnNav(Vec3 p) const {
    const engine::NavMesh* nav = Nav();
    if (!nav) return p;
    // Uses the same crouch filter as WalkTo's path search, so places reachable only crouched count
    // too. When the search finds no point, p comes back unchanged.
    return nav->ClosestPoint(p, {3, 2, 3}, engine::NavWalker::CanCrouch).value_or(p);
}

engine::SceneObject* Pilot::AimedAt() const {
    engine::SceneObject* eye = Eye();
    if (!eye) return nullptr;
    engine::RaycastHit hit;
    // Takes reach and layer from HandShot, so the ray stays in step with the hand's own aiming
    // constants.
    if (!engine::Physics::Raycast(runtime_.GetWorld(), eye->Position(), eye->Forward(),
                                  HandShot::kAimDistance, 1u << HandShot::kAimLayer, hit))
        return nullptr;
    return hit.object.Get();
}

engine::SceneObject* Pilot::AdvertClose() const {
    if (!runtime_.Ads().CurrentAdvert().IsShowing()) return nullptr;
    // The path is spelt out here and has to follow any rename in the advert overlay.
    return runtime_.GetWorld().FindByPath("/AdvertOverlay/Advert/Close");
}

// Finds the field by name in the component's type information and lets its writer fill the value.
// ReadObject and ReadObjects rely on a missing field reading as null, which is neither a string
// nor an array.
engine::Json Pilot::Read(const engine::Component& component, std::string_view field) const {
    const engine::FieldInfo* info = component.Type() ? component.Type()->FindField(field) : nullptr;
    if (!info) return nullptr;
    engine::WriteContext writer;
    engine::Json value;
    info->write(&component, value, writer);
    return value;
}

engine::SceneObject* Pilot::ReadObject(const engine::Component& component, std::string_view field) const {
    engine::Json path = Read(component, field);
    return path.is_string() ? runtime_.GetWorld().FindByPath(path.get<std::string>()) : nullptr;
}

std::vector<engine::SceneObject*> Pilot::ReadObjects(const engine::Component& component,
                                                     std::string_view field) const {
    std::vector<engine::SceneObject*> objects;
    engine::Json paths = Read(component, field);
    if (!paths.is_array()) return objects;
    // Entries that are not paths or lead to no object are skipped, so positions in the result may
    // differ from those in the field.
    for (const engine::Json& path : paths) {
        if (engine::SceneObject* object =
                path.is_string() ? runtime_.GetWorld().FindByPath(path.get<std::string>()) : nullptr)
            objects.push_back(object);
    }
    return objects;
}

engine::SceneObject* ButtonCalling(engine::SceneObject& panel, const char* operation) {
    std::vector<engine::Button*> buttons;
    panel.GetComponentsInChildren(buttons, true);
    for (engine::Button* button : buttons) {
        for (const auto& click : button->onClick) {
            if (click.operation == operation) return &button->Object();
        }
    }
    return nullptr;
}

// Climbs the parents from `object` to the root; null on either side gives false.
bool Within(const engine::SceneObject* object, const engine::SceneObject* whole) {
    for (; object; object = object->Parent()) {
        if (object == whole) return true;
    }
    return false;
}

// With x as the first argument, +z gives 0 and +x gives 90.
float Heading(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * engine::kRadToDeg;
}

float Pitch(Vec3 direction) {
    Vec3 d = direction.Normalized();
    // The clamp keeps a rounding error just beyond 1 from turning asin into NaN. A direction of
    // (0, -1, 1) gives 45, looking down.
    return -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::kRadToDeg;
}

float PlanarDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Brings an angle into -180 to 180, so a turn takes the short way round. From heading 170 to -170
// the difference is -340: adding 180 gives -160, fmod keeps the sign, adding 360 gives 200, and
// the result is 20.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace autopilot
