#include "app/autopilot/Movement.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot/Pilot.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "game/player/MyPlayer.h"

namespace autopilot {

using engine::Vec3;

namespace {

constexpr float kCornerReached = 0.35f;   // metres: a path corner this close is passed
constexpr double kReplanSeconds = 0.5;    // the path is searched again this often
constexpr double kHopSeconds = 1.0;       // no headway for this long: jump over what is in the way
constexpr double kStuckSeconds = 4.0;     // no headway for this long: the walk gives up
constexpr float kWalkTurnDegrees = 6.0f;  // the view swings towards the way ahead this fast
constexpr float kFleeDistance = 7.0f;
// Metres before a crouch-only stretch at which the crouch button is pressed: at a run, the
// view is down before the beam.
constexpr float kCrouchAhead = 1.5f;

Vec3 Planar(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void WalkDirection(Pilot& pilot, Vec3 direction, float speed) {
    engine::SceneObject* eye = pilot.Eye();
    Vec3 d = Planar(direction).Normalized();
    if (!eye || d.LengthSquared() == 0) {
        pilot.Stick({0, 0});
        return;
    }
    Vec3 forward = Planar(eye->Forward()).Normalized();
    if (forward.LengthSquared() == 0) forward = Planar(eye->Up()).Normalized();
    Vec3 right = Cross(Vec3::Up(), forward);
    pilot.Stick({Dot(d, right) * speed, Dot(d, forward) * speed});
}

bool TurnTowards(Pilot& pilot, Vec3 point, float maxDegrees, float tolerance) {
    engine::SceneObject* eye = pilot.Eye();
    if (!eye) return false;
    Vec3 wanted = point - eye->Position();
    Vec3 looking = eye->Forward();
    float yaw = WrapDegrees(Heading(wanted) - Heading(looking));
    float pitch = Pitch(wanted) - Pitch(looking);
    if (std::abs(yaw) <= tolerance && std::abs(pitch) <= tolerance) return true;
    yaw = std::clamp(yaw, -maxDegrees, maxDegrees);
    pitch = std::clamp(pitch, -maxDegrees, maxDegrees);
    // A drag to the right turns right; a drag up looks up (the vertical angle grows downwards).
    pilot.Look({yaw / MyPlayer::kLookSensitivity, -pitch / MyPlayer::kLookSensitivity});
    return false;
}

WalkTo::WalkTo(Vec3 target, float radius, std::string what, Condition until)
    : target_(target), radius_(radius), what_(std::move(what)), until_(std::move(until)) {}

void WalkTo::Plan(Pilot& pilot) {
    path_.clear();
    if (const engine::NavMesh* nav = pilot.Nav())
        nav->FindPath(pilot.Feet(), target_, path_, engine::NavWalker::CanCrouch);
    if (!path_.empty()) path_.erase(path_.begin());
    // The mesh keeps clear of walls and doors; the last stretch goes to the target itself.
    if (!path_.empty()) path_.back().point = target_;
    if (path_.empty()) path_.push_back({target_, false});
    replanAt_ = pilot.GameTime() + kReplanSeconds;
}

// On a crouch-only stretch, or about to enter one.
bool WalkTo::CrouchAhead(Vec3 feet) const {
    if (path_.front().crouched) return true;
    return path_.size() > 1 && path_[1].crouched && PlanarDistance(feet, path_.front().point) < kCrouchAhead;
}

Status WalkTo::Tick(Pilot& pilot) {
    if (until_ && until_()) {
        pilot.Stick({0, 0});
        return Status::Done;
    }
    const Vec3 feet = pilot.Feet();
    const float left = PlanarDistance(feet, target_);
    if (left <= radius_) {
        pilot.Stick({0, 0});
        return Status::Done;
    }
    const double now = pilot.GameTime();
    if (progressAt_ < 0 || left < bestDistance_ - 0.5f) {
        bestDistance_ = left;
        progressAt_ = now;
        hopped_ = false;
    } else if (now - progressAt_ > kStuckSeconds) {
        pilot.Stick({0, 0});
        return Status::Failed;
    } else if (!hopped_ && !pilot.Crouched() && !pilot.CrouchHeld() && now - progressAt_ > kHopSeconds) {
        // Rubble across the way (a broken wall's bricks): a player jumps it, but not crouched.
        hopped_ = pilot.Press(Korvex::InputManager::InputType::Jump);
    }
    if (path_.empty() || now >= replanAt_) Plan(pilot);
    while (path_.size() > 1 && PlanarDistance(feet, path_.front().point) < kCornerReached)
        path_.erase(path_.begin());
    pilot.Crouch(CrouchAhead(feet));
    const Vec3 next = path_.front().point;
    const Vec3 way = next - feet;
    // Ease off on the last metres so a small radius is not overrun.
    const float speed = path_.size() == 1 ? std::clamp(left / 1.5f, 0.35f, 1.0f) : 1.0f;
    WalkDirection(pilot, way, speed);
    if (engine::SceneObject* eye = pilot.Eye())
        TurnTowards(pilot, Vec3{next.x, eye->Position().y, next.z}, kWalkTurnDegrees, 2.0f);
    return Status::Running;
}

Face::Face(Vec3 point, std::string what) : point_(point), what_(std::move(what)) {}

Status Face::Tick(Pilot& pilot) {
    pilot.Stick({0, 0});
    if (TurnTowards(pilot, point_, 20.0f)) return Status::Done;
    return ++frames_ > 120 ? Status::Failed : Status::Running;
}

Status Flee::Tick(Pilot& pilot) {
    engine::SceneObject* monster = monster_.Get();
    const double now = pilot.GameTime();
    if (!monster) return Status::Done;
    const Vec3 feet = pilot.Feet();
    if (until_ < 0) {
        // The way out that ends farthest from the monster among eight headings.
        float best = -1;
        refuge_ = feet;
        for (int i = 0; i < 8; ++i) {
            float angle = static_cast<float>(i) * 45.0f * engine::kDegToRad;
            Vec3 probe = pilot.OnNav(feet + Vec3{std::sin(angle), 0, std::cos(angle)} * kFleeDistance);
            if (PlanarDistance(probe, feet) < 3.0f) continue;
            float score = PlanarDistance(probe, monster->Position());
            if (score > best) {
                best = score;
                refuge_ = probe;
            }
        }
        until_ = now + 0.8;
    }
    if (now >= until_ || PlanarDistance(feet, refuge_) < 0.5f) {
        pilot.Stick({0, 0});
        return Status::Done;
    }
    // Running, upright as soon as there is room.
    pilot.Crouch(false);
    WalkDirection(pilot, refuge_ - feet);
    return Status::Running;
}

Status WaitUntil::Tick(Pilot& pilot) {
    pilot.Stick({0, 0});
    if (condition_()) return Status::Done;
    if (deadline_ < 0) deadline_ = pilot.GameTime() + seconds_;
    return pilot.GameTime() > deadline_ ? Status::Failed : Status::Running;
}

}  // namespace autopilot
