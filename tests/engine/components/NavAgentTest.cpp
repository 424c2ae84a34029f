// Navigation over a scene file's walkable colliders: the bake on load and agents walking it.

#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/scene/Animator.h"

namespace components_test {
namespace {

using engine::Vec3;

// Distance on the ground plane, ignoring height: (0, 5, 0) and (3, 0, 4) are 5 apart. Checks on a
// walk then do not depend on how high the mesh or the object lies.
float Planar(Vec3 a, Vec3 b) {
    return engine::Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z});
}

TEST(NavAgents, FloorLevelBakesOnLoadAndTheAgentWalksAroundThePillarToItsTarget) {
    ComponentRun run;
    run.LoadFloorLevel();
    engine::SceneObject* monster = run.World().FindByPath("/Monster");
    ASSERT_NE(monster, nullptr);
    auto* agent = monster->GetComponent<engine::NavAgent>();
    const Vec3 target{6, 0, 6};
    // No mesh exists yet, but the call is still accepted and the target waits until the first
    // frame has baked one.
    EXPECT_TRUE(agent->SetDestination(target)) << "kept until the bake";
    run.Frames(1);
    ASSERT_NE(run.Runtime().Navigation().Mesh(), nullptr);
    EXPECT_TRUE(agent->IsOnNavMesh());

    float closest = 1e9f;
    // At most 250 frames of 0.02 s, so an agent that never arrives fails after five simulated
    // seconds instead of hanging the test.
    for (int i = 0; i < 250 && !agent->HasArrived(); ++i) {
        run.Frames(1);
        // The pillar stands on the straight line; the walk must go round it.
        closest = std::min(closest, Planar(monster->Position(), {0, 0, 0}));
    }
    EXPECT_TRUE(agent->HasArrived());
    EXPECT_LT(Planar(monster->Position(), target), 0.3f);
    EXPECT_GT(closest, 1.0f);
    // A dot product above 0.5 means facing within 60 degrees of the diagonal it walks along.
    EXPECT_GT(engine::Dot(monster->Forward(), Vec3{1, 0, 1}.Normalized()), 0.5f) << "turned towards its walk";
}

TEST(NavAgents, PositionFollowFlagAndWarp) {
    ComponentRun run;
    run.LoadFloorLevel();
    engine::SceneObject* monster = run.World().FindByPath("/Monster");
    auto* agent = monster->GetComponent<engine::NavAgent>();
    // Gives the level its bake, so the calls below act on an agent that is already on the mesh.
    run.Frames(1);
    // With the flag off the agent still walks in its own simulation, seen through NextPosition,
    // but no longer moves the object.
    agent->updatePosition = false;
    agent->SetDestination({6, 0, -6});
    const Vec3 start = monster->Position();
    run.Frames(20);
    EXPECT_EQ(monster->Position(), start) << "the object stays while the flag is off";
    EXPECT_GT(Planar(agent->NextPosition(), start), 1.0f) << "the agent walks on";

    agent->Warp({-6, 0, 6});
    agent->updatePosition = true;
    // No frame has run since the warp, so the object must be at the new place at once.
    EXPECT_LT(Planar(monster->Position(), {-6, 0, 6}), 0.05f);
    run.Frames(1);
    EXPECT_LT(Planar(monster->Position(), {-6, 0, 6}), 0.2f)
        << "walks on from the warp, not from where it was";

    // Moving the object by code while following takes the agent along.
    monster->SetPosition({6, 0, 6});
    // If the agent kept its old position, this frame would pull the object back towards (-6, 0,
    // 6).
    run.Frames(1);
    EXPECT_LT(Planar(monster->Position(), {6, 0, 6}), 0.2f);
}

TEST(NavAgents, WarpAndDestinationsFarBeyondAnyLevelAreRefusedWithTheObjectNamed) {
    ComponentRun run;
    run.LoadFloorLevel();
    engine::SceneObject* monster = run.World().FindByPath("/Monster");
    auto* agent = monster->GetComponent<engine::NavAgent>();
    run.Frames(1);
    const Vec3 start = monster->Position();
    const std::optional<Vec3> destination = agent->Destination();
    // Clears earlier lines, so that the count below covers the refusals alone.
    engine::log::TakeLines();
    // One huge value on each axis. The first overflows a float when squared and the second is
    // close to the largest float, so a plain distance check could turn infinite.
    for (Vec3 far : {Vec3{1e20f, 0, 0}, Vec3{0, -3e38f, 0}, Vec3{0, 0, 1e8f}}) {
        EXPECT_FALSE(agent->Warp(far));
        EXPECT_FALSE(agent->SetDestination(far));
    }
    std::vector<engine::log::Line> lines = engine::log::TakeLines();
    // Three places with two refused calls each, and one line per refusal.
    ASSERT_EQ(lines.size(), 6u);
    for (const engine::log::Line& line : lines) {
        EXPECT_EQ(line.level, engine::log::Level::Error);
        EXPECT_NE(line.text.find("Monster"), std::string::npos) << line.text;
    }
    // Some frames pass to show that a refused call left nothing behind to act on later; the
    // earlier destination stays as it was.
    run.Frames(5);
    EXPECT_EQ(monster->Position(), start);
    EXPECT_EQ(agent->Destination(), destination);
}

TEST(NavAgents, AgentAddedAfterTheBakeJoinsAndOneWithoutMeshStaysPut) {
    ComponentRun run;
    engine::SceneObject& lonely = run.World().CreateObject("Lonely");
    auto* early = lonely.AddComponent<engine::NavAgent>();
    early->SetDestination({5, 0, 0});
    run.Frames(3);  // the empty scene has nothing walkable: logged, no mesh
    EXPECT_FALSE(early->IsOnNavMesh());
    EXPECT_EQ(lonely.Position(), Vec3{});

    run.LoadFloorLevel();
    run.Frames(1);
    engine::SceneObject& late = run.World().CreateObject("Late");
    // The position is set before the agent is added, so that it joins the mesh here and not at the
    // origin.
    late.SetPosition({-6, 0, 6});
    auto* agent = late.AddComponent<engine::NavAgent>();
    // Checked without a frame in between: an agent added after the bake joins at once.
    EXPECT_TRUE(agent->IsOnNavMesh());
    agent->SetDestination({6, 0, 6});  // the level's monster idles at (-6, 0, -6)
    run.Frames(250);                   // twelve metres at the default 3.5 m/s
    EXPECT_LT(Planar(late.Position(), {6, 0, 6}), 0.3f);
}

TEST(SceneAnimator, TriggersFollowTheDesignersTransitions) {
    ComponentRun run;
    run.LoadFloorLevel();
    auto* animator = run.World().FindByPath("/Monster")->GetComponent<engine::Animator>();
    // The star matches any current state, so attack leads to Idle even from Run, which the end of
    // this test uses.
    animator->transitions.push_back({"*", "attack", "Idle"});
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // SetTrigger returns false when no transition from the current state answers to the name, and
    // the state stays.
    EXPECT_FALSE(animator->SetTrigger("attack-typo"));
    EXPECT_TRUE(animator->SetTrigger("run"));
    EXPECT_EQ(animator->CurrentState(), "Run");
    EXPECT_FALSE(animator->SetTrigger("run")) << "no transition from Run on run";
    run.Frames(5);
    // State time counts from entering Run: five frames of 0.02 s make 0.1 s.
    EXPECT_NEAR(animator->StateTime(), 5 * kFrameTime, 1e-4f);

    animator->SetEnabled(false);
    // False here means not taken now, rather than lost: the trigger is held and fires in the first
    // frame after the animator is enabled again.
    EXPECT_FALSE(animator->SetTrigger("attack"));
    EXPECT_EQ(animator->CurrentState(), "Run") << "a disabled animator holds its trigger";
    animator->SetEnabled(true);
    run.Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

}  // namespace
}  // namespace components_test
