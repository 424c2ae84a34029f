// The service tunnels under the depot, as a player meets them: walled all along, round every
// bend, so neither the player nor a hand's aim gets out between two pieces of wall, and a
// player walking the bend of the cable tunnel pressed against its outer wall stays inside.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/ui/menu/MenuUI.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kHalfWidth = 1.8f;  // metres from a tunnel's middle to its walls
constexpr float kWall = 0.3f;
constexpr std::uint32_t kAimLayer = 1u << 3;  // the layer the hands' aim ray meets

// Chapter 2 opened at `quest` by a player who has cleared chapter 1.
class TunnelLevel : public game_test::GameRun {
  public:
    explicit TunnelLevel(int quest)
        : GameRun(game_test::kGameContent, {{"PlayerData", game_test::ProgressText(1, quest, {0})}}) {
        const int menuFrames = game_test::FramesUntil(
            [this] { Frames(1); }, [this] { return World().FindFirst<MenuUI>() != nullptr; }, 600);
        EXPECT_GT(menuFrames, 0) << "the menu never came";
        Load("_Game/Scenes/Chapter 2");
        Frames(2);
    }
};

// Whether `point` stands in a doorway of the tunnel's side walls: under one of the lintels that
// span its openings (pieces named "... Over N"), within a tunnel's width of it.
bool InADoorway(SceneObject& tunnel, Vec3 point) {
    for (SceneObject* child : tunnel.Children()) {
        const auto* box = child->GetComponent<engine::BoxCollider>();
        if (!box || child->Name().find(" Over ") == std::string::npos) continue;
        const Vec3 offset = point - child->Position();
        if (std::abs(engine::Dot(offset, child->Forward())) < box->size.z / 2 + 0.3f &&
            std::abs(engine::Dot(offset, child->Right())) < 2 * kHalfWidth)
            return true;
    }
    return false;
}

// The floor pieces of a tunnel, in order from its first mouth.
std::vector<SceneObject*> FloorPieces(SceneObject& tunnel) {
    std::vector<SceneObject*> floors;
    for (int n = 1;; ++n) {
        SceneObject* piece = nullptr;
        for (SceneObject* child : tunnel.Children())
            if (child->Name() == "Floor " + std::to_string(n)) piece = child;
        if (!piece) return floors;
        floors.push_back(piece);
    }
}

// Every quarter metre down each tunnel's middle, at the height of a standing player's chest
// (above any crouch-high gap, below the vault), a ray to either side meets a wall within the
// tunnel's half width and a wall's thickness, on the layer the hands aim at: a gap at a bend's
// joint, or a piece turned the wrong way, lets it through.
TEST(Tunnels, EveryStretchIsWalledOnBothSidesForTheBodyAndTheAim) {
    TunnelLevel level(0);
    const char* tunnels[] = {"/Cable Tunnel",        "/Cable Tunnel/Cable Vault",
                             "/Maintenance Passage", "/Signal Tunnel",
                             "/Long Tunnel",         "/Long Tunnel/Old Bore",
                             "/Overflow Tunnel",     "/Cross Passage",
                             "/Drainage Tunnel",     "/Stores Tunnel"};
    for (const char* path : tunnels) {
        SCOPED_TRACE(path);
        SceneObject& tunnel = level.Find(path);
        const std::vector<SceneObject*> floors = FloorPieces(tunnel);
        ASSERT_GE(floors.size(), 3u) << "not a tunnel of straights and bends";
        int bendPieces = 0, rays = 0, doorways = 0;
        for (std::size_t i = 0; i < floors.size(); ++i) {
            SceneObject& floor = *floors[i];
            const auto* box = floor.GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            // Pieces of a bend are short; the straights between them are the long ones.
            bendPieces += box->size.z < 2.5f;
            const float length = box->size.z - kWall;
            // The mouths open into rooms: their first and last half metre is left out.
            const float from = i == 0 ? 0.5f - length / 2 : -length / 2;
            const float to = i + 1 == floors.size() ? length / 2 - 0.5f : length / 2;
            for (float along = from; along <= to + 1e-3f; along += 0.25f) {
                const Vec3 at = floor.Position() + floor.Forward() * along + Vec3{0, 0.1f + 1.5f, 0};
                if (InADoorway(tunnel, at)) {
                    ++doorways;
                    continue;
                }
                for (const float side : {-1.0f, 1.0f}) {
                    ++rays;
                    engine::RaycastHit hit;
                    const bool walled = engine::Physics::Raycast(level.World(), at, floor.Right() * side,
                                                                 kHalfWidth + kWall, kAimLayer, hit);
                    EXPECT_TRUE(walled)
                        << floor.Name() << " at " << along << " m, to the " << (side > 0 ? "right" : "left");
                }
            }
        }
        EXPECT_GE(bendPieces, 4) << "no bend";
        EXPECT_GT(rays, 40);
        // The doorways left out are the few the tunnel's side ways go through.
        EXPECT_LT(doorways, rays / 4);
    }
}

// The cable tunnel's first bend turns right over 6 m: a player holding the joystick forward and
// to the left walks round it pressed against the outer wall, and never leaves the tunnel.
TEST(Tunnels, APlayerPressedAgainstTheOuterWallOfABendStaysInside) {
    TunnelLevel level(1);
    SceneObject& player = level.Find("/Player");
    // The bend's centre: 6 m to the right (+x) of the tunnel's middle where it begins, 8 m up
    // the tunnel from the lift hall's door (whose outer face is at z 10.3 from the hall at 0).
    const Vec3 door = level.Find("/Lift Hall/Exit Door").Position();
    const Vec3 centre{door.x + 6.0f, door.y, door.z + 8.0f};
    constexpr float kRadius = 6.0f;
    float farthest = 0;
    level.Drive("joystick -0.6 0.8");
    for (int frame = 0; frame < static_cast<int>(4.0f / game_test::kFrameTime); ++frame) {
        level.Frames(1);
        const Vec3 p = player.Position();
        const float out = std::hypot(p.x - centre.x, p.z - centre.z);
        // Only while the player is round the bend's quarter (north-east of where it begins).
        if (p.z > centre.z && p.x < centre.x) farthest = std::max(farthest, out);
    }
    level.Drive("joystick 0 0");
    EXPECT_GT(farthest, kRadius + 1.0f) << "the player never pressed against the outer wall";
    EXPECT_LT(farthest, kRadius + kHalfWidth) << "the player got out through the outer wall";
}

// The girder fallen across the long tunnel, through the touch controls: walking at it standing,
// the player is stopped; crouched, the player gets under it and on up the tunnel. The tunnel
// runs north there.
TEST(Tunnels, OnlyACrouchingPlayerGetsUnderTheFallenGirder) {
    for (const bool crouched : {false, true}) {
        SCOPED_TRACE(crouched ? "crouched" : "standing");
        TunnelLevel level(7);
        const Vec3 beam = level.Find("/Long Tunnel/Low Beam").Position();
        level.WalkAhead({beam.x, 0, beam.z - 2}, 0, crouched, 2.0f);
        const SceneObject& player = level.Find("/Player");
        if (crouched)
            EXPECT_GT(player.Position().z, beam.z + 1) << "stuck at the girder";
        else
            EXPECT_LT(player.Position().z, beam.z - 0.3f) << "walked upright under the girder";
    }
}

float Length(const std::vector<Vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += (path[i] - path[i - 1]).Length();
    return length;
}

// The girder is a way to slip past the monster: from the long tunnel's start to the junction
// cabin's door a player who can crouch walks straight up the tunnel under it, crouched there;
// the monster, standing, has to go round by the old bore, metres longer.
TEST(Tunnels, TheMonsterGoesRoundTheFallenGirderByTheOldBore) {
    TunnelLevel level(7);
    const engine::NavMesh* nav = level.Runtime().Navigation().Mesh();
    ASSERT_NE(nav, nullptr);
    const Vec3 from = level.Find("/Long Tunnel/Start").Position();
    // 1.5 m before the door, in the tunnel running west to it.
    const Vec3 to = level.Find("/Long Tunnel/Exit Door").Position() + Vec3{1.5f, 0, 0};
    SceneObject& bore = level.Find("/Long Tunnel/Old Bore");

    std::vector<engine::NavWaypoint> crouching;
    ASSERT_TRUE(nav->FindPath(from, to, crouching, engine::NavWalker::CanCrouch));
    ASSERT_FALSE(crouching.empty());
    EXPECT_LT((crouching.back().point - to).Length(), 0.5f) << "the player's walk falls short";
    EXPECT_TRUE(std::any_of(crouching.begin(), crouching.end(), [](const engine::NavWaypoint& corner) {
        return corner.crouched;
    })) << "the player's way does not crouch under the girder";

    std::vector<Vec3> standing;
    ASSERT_TRUE(nav->FindPath(from, to, standing, engine::NavWalker::Standing));
    ASSERT_FALSE(standing.empty());
    EXPECT_LT((standing.back() - to).Length(), 0.5f) << "the monster cannot get there at all";
    int inTheBore = 0;
    for (const Vec3& corner : standing) {
        for (SceneObject* floor : FloorPieces(bore)) {
            const Vec3 offset = corner - floor->Position();
            const Vec3 half = floor->GetComponent<engine::BoxCollider>()->size * 0.5f;
            inTheBore += std::abs(engine::Dot(offset, floor->Right())) < half.x &&
                         std::abs(engine::Dot(offset, floor->Forward())) < half.z;
        }
    }
    EXPECT_GT(inTheBore, 0) << "the monster's way does not go by the old bore";
    std::vector<Vec3> crouchedPoints;
    for (const engine::NavWaypoint& corner : crouching)
        crouchedPoints.push_back(corner.point);
    EXPECT_GT(Length(standing), Length(crouchedPoints) + 4.0f);
}

}  // namespace
