// What the monster sees of the player in the sandbox hall, and the stinger a player hears when
// it catches sight of them: screens put up between the two hide the player or not.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "SandboxRun.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/monster/Grimble.h"

namespace player_test {
namespace {

using engine::Vec3;

// The monster, hunting, kept seven metres south of the player, who stands at the hall's centre
// looking its way; a screen four metres wide can be put up halfway between them.
class MonsterInView {
  public:
    MonsterInView() {
        KeepMonsterInPlace();
        engine::SceneObject& screen = sandbox_.Run().World().CreateObject("Screen");
        screen.SetPosition({0, 1.5f, -3.5f});
        collider_ = screen.AddComponent<engine::BoxCollider>();
        collider_->size = {4, 4, 0.2f};
        screen.SetActive(false);
        screen_ = &screen;
    }

    SandboxRun& Sandbox() { return sandbox_; }
    Grimble& Monster() { return sandbox_.Monster(); }
    // A wall, a trigger volume, or nothing between them.
    void PutUp(std::optional<bool> trigger) {
        screen_->SetActive(false);
        if (trigger) collider_->isTrigger = *trigger;
        screen_->SetActive(trigger.has_value());
    }
    // Frames in which the monster hunts from where it stands.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            KeepMonsterInPlace();
            sandbox_.Frames(1);
        }
    }

  private:
    void KeepMonsterInPlace() {
        Monster().TransportTo({0, 0, -7}, engine::Quat::LookRotation({0, 0, 1}));
        sandbox_.Find("/Player").SetPosition({0, 0, 0});
    }

    SandboxRun sandbox_;
    engine::SceneObject* screen_ = nullptr;
    engine::BoxCollider* collider_ = nullptr;
};

TEST(MonsterSightTest, WallsHideThePlayerAndTriggerVolumesDoNot) {
    struct Case {
        const char* between;
        std::optional<bool> trigger;
        bool sees;
    };
    const Case cases[] = {
        {"nothing", std::nullopt, true},
        {"a wall", false, false},
        {"a trigger volume", true, true},
    };
    MonsterInView view;
    view.Seconds(Grimble::kGraceSeconds);
    ASSERT_FALSE(view.Monster().HoldsStill());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        view.PutUp(c.trigger);
        view.Seconds(0.1f);
        EXPECT_EQ(view.Monster().SeesPlayer(), c.sees);
    }
}

// Once when it sets off, once more each time it catches sight of the player again, but never
// twice within eight seconds. The grace started with the sandbox, a frame before the steps.
TEST(MonsterSightTest, TheStingerPlaysForEachSightingOutsideItsCooldown) {
    struct Step {
        const char* what;
        bool hidden;
        float seconds;
        int stingers;  // heard since it set off, this one included
    };
    const Step steps[] = {
        {"holding still in its grace", false, 1.9f, 0},
        {"seen at the set-off", false, 0.5f, 1},
        {"hidden", true, 1.0f, 1},
        {"seen again within the cooldown", false, 1.0f, 1},
        {"hidden until the cooldown is over", true, 6.0f, 1},
        {"seen again after it", false, 0.5f, 2},
        {"kept in view", false, 9.0f, 2},
        {"hidden a moment", true, 0.5f, 2},
        {"seen again after the second cooldown", false, 0.5f, 3},
    };
    MonsterInView view;
    int stingers = 0;
    const engine::ListenerId listener = SoundManager::OnCueHeard(view.Sandbox().Run().World())
                                            .Add([&](const std::string& term, std::optional<Vec3>, float) {
                                                if (term == "caption_stinger") ++stingers;
                                            });
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        view.PutUp(step.hidden ? std::optional<bool>(false) : std::nullopt);
        view.Seconds(step.seconds);
        EXPECT_EQ(stingers, step.stingers);
    }
    SoundManager::OnCueHeard(view.Sandbox().Run().World()).Remove(listener);
}

}  // namespace
}  // namespace player_test
