// Two worlds built one after the other in one process, as a phone app or a browser page that
// restarts the game does: whatever the first world subscribed to or set is kept by that world,
// so none of it reaches the second. Each row leaves something in the first world, checks that
// it took effect there, and checks that the second world, built after the first has ended,
// sees none of it.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "GameTestSupport.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/runtime/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundManager.h"
#include "game/core/DestroyableSingleton.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/tools/HumbleSingleton.h"
#include "game/core/tools/OnDemandPersistentSingleton.h"
#include "game/core/tools/Singleton.h"
#include "game/data/BaseData.h"
#include "game/data/Constant.h"
#include "game/minigames/RockPaperScissors.h"
#include "game/services/AdsManager.h"
#include "game/ui/ingame/PasswordEnterPanel.h"
#include "game/ui/ingame/RevivePanel.h"
#include "game/ui/menu/ChapterListUI.h"

namespace world_state_test {
namespace {

namespace tools = Korvex::Essentials::Scripts::Tools;

class HumbleManager : public tools::HumbleSingleton<HumbleManager> {};
class OnDemandManager : public tools::OnDemandPersistentSingleton<OnDemandManager> {};
class SceneLocalManager : public tools::Singleton<SceneLocalManager> {};
class ChapterManager : public DestroyableSingleton<ChapterManager> {};
class RunManager : public PersistentSingleton<RunManager> {};

// What a row's listeners heard, across both worlds.
struct Probe {
    int heard = 0;
};

struct Row {
    const char* name;
    // Subscribes or sets something in the world.
    std::function<void(engine::World&, Probe&)> leave;
    // Whether what `leave` did is in effect in the world (raising the event where it is one).
    std::function<bool(engine::World&, Probe&)> inEffect;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// A row for an event: the listener counts, and raising tells whether it was reached.
template <class Event, class... Args>
Row EventRow(const char* name, Event& (*event)(engine::World&), Args... args) {
    return {name,
            [event](engine::World& world, Probe& probe) {
                event(world).Add([&probe](const auto&...) { ++probe.heard; });
            },
            [event, args...](engine::World& world, Probe& probe) {
                const int before = probe.heard;
                event(world).Raise(args...);
                return probe.heard > before;
            }};
}

// A row for a singleton base: the first world makes its manager on an object named "First".
template <class Manager>
Row SingletonRow(const char* name) {
    return {name, [](engine::World& world, Probe&) { world.CreateObject("First").AddComponent<Manager>(); },
            [](engine::World&, Probe&) {
                engine::Ref<Manager> instance;
                if constexpr (requires { Manager::Instance(); }) {
                    instance = Manager::Instance();
                } else {
                    instance = Manager::Instance;
                }
                return instance != nullptr && instance->Object().Name() == "First";
            }};
}

// Enters the entry panel's default code, 0 1 2 3, on a panel of nine buttons.
void EnterARightCode(engine::World& world) {
    engine::SceneObject& panelObject = world.CreateObject("Entry");
    auto* panel = panelObject.AddComponent<PasswordEnterPanel>();
    for (int k = 0; k < PasswordEnterPanel::kButtonCount; ++k)
        panel->buttons.emplace_back(
            world.CreateObject("Button " + std::to_string(k), &panelObject).AddComponent<engine::Button>());
    world.Step(1.0f / 60);  // the panel listens to its buttons from its first frame
    for (int k = 0; k < PasswordEnterPanel::kCodeLength; ++k)
        panel->buttons[static_cast<std::size_t>(k)]->Click();
}

const Row kRows[] = {
    EventRow("RevivePanel.OnRevive", &RevivePanel::OnRevive),
    EventRow("RevivePanel.OnNoRevive", &RevivePanel::OnNoRevive),
    EventRow("PasswordEnterPanel.OnCorrectPassword", &PasswordEnterPanel::OnCorrectPassword),
    EventRow("ChapterListUI.OnItemClick", &ChapterListUI::OnItemClick, 1),
    EventRow("AdsManager.OnVideoAvailableChanged", &AdsManager::OnVideoAvailableChanged, true),
    EventRow("SoundManager.OnVibrate", &SoundManager::OnVibrate, engine::Haptics::Strength::Heavy),
    EventRow("SoundManager.OnEffectPlayed", &SoundManager::OnEffectPlayed, AudioKey::Door_Open,
             std::optional<engine::Vec3>{}, 1.0f),
    EventRow("BaseData.OnSaved", &BaseData::OnSaved, std::string("PlayerData")),
    EventRow("OnUrlOpened", &engine::OnUrlOpened, std::string("https://example.org/")),
    SingletonRow<HumbleManager>("toolkit HumbleSingleton"),
    SingletonRow<OnDemandManager>("toolkit OnDemandPersistentSingleton"),
    SingletonRow<SceneLocalManager>("toolkit Singleton"),
    SingletonRow<ChapterManager>("DestroyableSingleton"),
    SingletonRow<RunManager>("PersistentSingleton"),
    {"PasswordEnterPanel correct codes", [](engine::World& world, Probe&) { EnterARightCode(world); },
     [](engine::World& world, Probe&) { return PasswordEnterPanel::CorrectCodesEntered(world) > 0; }},
    {"AdsManager test-mode override",
     [](engine::World& world, Probe&) { AdsManager::SetTestModeForTesting(world, !Constant::IS_TEST_MODE); },
     [](engine::World& world, Probe&) { return AdsManager::IsTestMode(world) != Constant::IS_TEST_MODE; }},
    // Without weights set every draw is a loss; the first world's weights make every draw a win.
    {"rock-paper-scissors rates",
     [](engine::World& world, Probe&) { RockPaperScissors::SetRate(world, 1, 0, 0); },
     [](engine::World& world, Probe&) {
         return RockPaperScissors::GetAnswerFromRate(world) == MiniGameResult::Win;
     }},
    {"active canvases",
     [](engine::World& world, Probe&) { world.CreateObject("Canvas").AddComponent<engine::Canvas>(); },
     [](engine::World& world, Probe&) { return !engine::Canvas::ActiveRootCanvases(world).empty(); }},
};

class WorldState : public ::testing::TestWithParam<Row> {
  protected:
    static void SetUpTestSuite() {
        engine::log::SetEchoToStderr(false);
        game_test::RegisterTypes();
        engine::Register<HumbleManager>("HumbleManager");
        engine::Register<OnDemandManager>("OnDemandManager");
        engine::Register<SceneLocalManager>("SceneLocalManager");
        engine::Register<ChapterManager>("ChapterManager");
        engine::Register<RunManager>("RunManager");
    }
};

TEST_P(WorldState, WhatTheFirstWorldLeftDoesNotReachTheSecond) {
    const Row& row = GetParam();
    Probe probe;
    {
        engine::World first;
        first.SetActiveScene(first.CreateScene("First", 1));
        row.leave(first, probe);
        ASSERT_TRUE(row.inEffect(first, probe)) << "the row takes effect in its own world";
    }
    engine::World second;
    second.SetActiveScene(second.CreateScene("Second", 1));
    const int heardInFirst = probe.heard;
    EXPECT_FALSE(row.inEffect(second, probe));
    EXPECT_EQ(probe.heard, heardInFirst) << "a listener of the first world was called";
}

INSTANTIATE_TEST_SUITE_P(Statics, WorldState, ::testing::ValuesIn(kRows), [](const auto& row) {
    std::string name;
    for (const char c : std::string(row.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

}  // namespace
}  // namespace world_state_test
