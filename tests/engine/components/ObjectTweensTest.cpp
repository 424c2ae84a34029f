// Object tweens: they start from the current value, die with their object and stop on request.

#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Image.h"

namespace components_test {
namespace {

using engine::Vec3;

TEST(ObjectTweens, MoveScaleAndColourReachTheirTargetsFromTheCurrentValues) {
    ComponentRun run;
    engine::SceneObject& crate = run.World().CreateObject("Crate");
    crate.SetPosition({1, 0, 0});
    auto* image = crate.AddComponent<engine::Image>();
    image->color = {1, 1, 1, 1};
    engine::TweenOptions linear;
    // With linear easing the values half way through can be worked out by hand.
    linear.ease = engine::Ease::Linear;
    engine::DoMove(crate, {3, 0, 0}, 1.0f, linear);
    engine::DoScale(crate, {2, 2, 2}, 1.0f, linear);
    engine::DoColor(*image, {1, 0, 0, 0}, 1.0f, linear);
    // 25 frames are 0.5 s of the 1 s tweens: x goes from 1 to 2 on its way to 3, the scale from 1
    // to 1.5 and alpha from 1 to 0.5.
    run.Frames(25);
    EXPECT_NEAR(crate.Position().x, 2, 1e-3f) << "half way from where it stood";
    EXPECT_NEAR(crate.LocalScale().y, 1.5f, 1e-3f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
    run.Frames(25);
    // Compared without tolerance, since a finished tween should sit on its target itself.
    EXPECT_EQ(crate.Position(), (Vec3{3, 0, 0}));
    EXPECT_EQ(image->color.g, 0);
}

TEST(ObjectTweens, DieWithTheirObjectAndStopOnKill) {
    ComponentRun run;
    engine::TweenSystem& tweens = run.Runtime().Tweens();
    engine::SceneObject& doomed = run.World().CreateObject("Doomed");
    engine::SceneObject& kept = run.World().CreateObject("Kept");
    const engine::TweenId a = engine::DoMove(doomed, {5, 0, 0}, 1.0f);
    const engine::TweenId b = engine::DoPunchScale(doomed, {1, 1, 1}, 1.0f);
    const engine::TweenId c = engine::DoLocalMove(kept, {0, 5, 0}, 1.0f);
    const engine::TweenId d = engine::DoRotate(kept, engine::Quat::Euler({0, 90, 0}), 1.0f);
    // Only 0.1 s of 1 s has passed, so all four tweens are still running when the object is
    // destroyed.
    run.Frames(5);
    run.World().Destroy(doomed);
    run.Frames(2);
    EXPECT_FALSE(tweens.IsActive(a));
    EXPECT_FALSE(tweens.IsActive(b));
    EXPECT_TRUE(tweens.IsActive(c));

    // The result is the number of tweens stopped, here the move and the rotation on the kept
    // object.
    EXPECT_EQ(engine::KillTweensOf(kept), 2u);
    EXPECT_FALSE(tweens.IsActive(c));
    EXPECT_FALSE(tweens.IsActive(d));
    const Vec3 stopped = kept.LocalPosition();
    run.Frames(5);
    // A killed tween leaves its object where it was, neither moving on nor jumping to the target.
    EXPECT_EQ(kept.LocalPosition(), stopped);
}

TEST(ObjectTweens, RealTimeOptionMovesWhileTheGameIsFrozen) {
    ComponentRun run;
    engine::SceneObject& panel = run.World().CreateObject("Panel");
    engine::SceneObject& world = run.World().CreateObject("Thing");
    engine::TweenOptions realTime;
    realTime.unscaled = true;
    engine::DoLocalMove(panel, {0, 1, 0}, 0.5f, realTime);
    engine::DoLocalMove(world, {0, 1, 0}, 0.5f);
    // Scaled time stands still from here on, while the frames still bring real time to unscaled
    // tweens.
    run.World().GetTime().timeScale = 0;
    // 30 frames are 0.6 s, enough for the 0.5 s tween to finish.
    run.Frames(30);
    EXPECT_EQ(panel.LocalPosition(), (Vec3{0, 1, 0}));
    EXPECT_EQ(world.LocalPosition(), Vec3{});
}

}  // namespace
}  // namespace components_test
