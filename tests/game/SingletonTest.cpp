// The five singleton bases side by side: who holds the instance when two copies meet, whether
// the later copy removes itself, whether the instance outlives its scene, what a read finds
// when nothing registered, and that a destroyed instance counts as empty.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "GameTestSupport.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/core/DestroyableSingleton.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/tools/HumbleSingleton.h"
#include "game/core/tools/OnDemandPersistentSingleton.h"
#include "game/core/tools/Singleton.h"

namespace {

namespace tools = Korvex::Essentials::Scripts::Tools;

// Runs a bare manager for each base through one scripted scenario and compares what came out with
// a table row. Observe<T> plays the scenario in two short-lived worlds and returns plain values,
// so nothing it reports points into a world that has ended. The parameterized test checks those
// values field by field, and the tests after it cover what the table can't express, such as
// repeated failed reads, inactive objects and a derived creation step. Types have to be registered
// by the fixture before a scenario runs.
class HumbleManager : public tools::HumbleSingleton<HumbleManager> {};
class ToolkitPersistentManager : public tools::OnDemandPersistentSingleton<ToolkitPersistentManager> {
  public:
    bool TookInstance() const { return enabled_; }
};
class ToolkitManager : public tools::Singleton<ToolkitManager> {};
class ChapterManager : public DestroyableSingleton<ChapterManager> {};
class RunManager : public PersistentSingleton<RunManager> {};

// A manager with its own creation step after the base's, like the sound manager.
class CountingRunManager : public PersistentSingleton<CountingRunManager> {
  public:
    // Static, so the count carries over between worlds and tests; a test that reads it sets it to
    // 0 first.
    static inline int ownSetUps = 0;
    void OnCreate() override {
        // The base returns normally even when it has asked for this copy's removal, so the
        // increment below also runs for a duplicate.
        PersistentSingleton<CountingRunManager>::OnCreate();
        ++ownSetUps;
    }
};

template <class T>
engine::Ref<T> ReadInstance() {
    // Some bases expose Instance as a function and others as a static member. The requires check
    // picks the form that compiles for T, so Observe needs no variant per base.
    if constexpr (requires { T::Instance(); }) {
        return T::Instance();
    } else {
        return T::Instance;
    }
}

// Created wins over logging: a read that makes an instance counts as Created even if it also wrote
// a line.
enum class EmptyRead { Empty, EmptyAndLogged, Created };

struct Observed {
    bool firstKeepsInstance;
    bool laterCopyDestroyed;
    bool survivesLoads;
    EmptyRead emptyRead;
    // Stays empty unless the empty read created an object.
    std::string createdName;
    bool newCopyTakesDestroyedOnesPlace;
};

template <class T>
Observed Observe() {
    Observed seen{};
    {
        engine::World world;
        world.SetActiveScene(world.CreateScene("Level", 1));
        T* first = world.CreateObject("First").AddComponent<T>();
        T* second = world.CreateObject("Second").AddComponent<T>();
        seen.firstKeepsInstance = ReadInstance<T>() == engine::Ref<T>(first);
        // Taken before the flush, because second may dangle afterwards. The reference compares
        // equal to null once its object is gone.
        engine::ObjectRef secondObject(&second->Object());
        world.FlushDestroyed();
        seen.laterCopyDestroyed = secondObject == nullptr;
        // No scene is loaded here; surviving is judged by whether the object now sits in a
        // persistent scene.
        seen.survivesLoads = first->Object().GetScene()->IsPersistent();

        world.Destroy(first->Object());
        // Both copies must be gone before the third arrives, or a surviving second could still
        // hold the instance. A base that removed it already leaves nothing to dereference.
        if (!seen.laterCopyDestroyed) world.Destroy(*secondObject);
        world.FlushDestroyed();
        T* third = world.CreateObject("Third").AddComponent<T>();
        seen.newCopyTakesDestroyedOnesPlace = ReadInstance<T>() == engine::Ref<T>(third);
    }
    {
        engine::World world;
        world.SetActiveScene(world.CreateScene("Empty", 1));
        // Drops lines written so far, so that logged reflects the read alone.
        engine::log::TakeLines();
        engine::Ref<T> read = ReadInstance<T>();
        const bool logged = !engine::log::TakeLines().empty();
        if (read == nullptr) {
            seen.emptyRead = logged ? EmptyRead::EmptyAndLogged : EmptyRead::Empty;
        } else {
            seen.emptyRead = EmptyRead::Created;
            seen.createdName = read->Object().Name();
        }
    }
    return seen;
}

struct Row {
    const char* base;
    // Held as a callable so the scenario runs inside the test body, after registration, and not
    // while the parameter table is being built.
    std::function<Observed()> observe;
    Observed expected;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.base;
}

class SingletonTable : public ::testing::TestWithParam<Row> {
  protected:
    // GoogleTest calls this once per suite: in a full run, once for the parameterized suite and
    // once for the TEST_F tests, so every registration here gets repeated.
    static void SetUpTestSuite() {
        engine::log::SetEchoToStderr(false);
        engine::Register<HumbleManager>("HumbleManager");
        engine::Register<ToolkitPersistentManager>("ToolkitPersistentManager");
        engine::Register<ToolkitManager>("ToolkitManager");
        engine::Register<ChapterManager>("ChapterManager");
        engine::Register<RunManager>("RunManager");
        engine::Register<CountingRunManager>("CountingRunManager");
    }
};

TEST_P(SingletonTable, BehavesAsItsBaseSays) {
    const Row& row = GetParam();
    Observed seen = row.observe();
    EXPECT_EQ(seen.firstKeepsInstance, row.expected.firstKeepsInstance);
    EXPECT_EQ(seen.laterCopyDestroyed, row.expected.laterCopyDestroyed);
    EXPECT_EQ(seen.survivesLoads, row.expected.survivesLoads);
    EXPECT_EQ(seen.emptyRead, row.expected.emptyRead);
    EXPECT_EQ(seen.createdName, row.expected.createdName);
    EXPECT_EQ(seen.newCopyTakesDestroyedOnesPlace, row.expected.newCopyTakesDestroyedOnesPlace);
}

// Expected values follow the field order of Observed. ToolkitHumble, for example, reads: first
// doesn't keep the instance, second stays, not persistent, an empty read logs, no created name,
// third is found. The base text becomes the test name, so keep it unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Bases, SingletonTable,
    ::testing::Values(
        Row{"ToolkitHumble",
            Observe<HumbleManager>,
            {false, false, false, EmptyRead::EmptyAndLogged, "", true}},
        Row{"ToolkitPersistent",
            Observe<ToolkitPersistentManager>,
            {true, true, true, EmptyRead::Created, "[PersistentSingleton-ToolkitPersistentManager]", true}},
        Row{"ToolkitSingleton",
            Observe<ToolkitManager>,
            {false, false, false, EmptyRead::Created, "[Singleton-ToolkitManager]", true}},
        Row{"GlobalDestroyable", Observe<ChapterManager>, {false, false, false, EmptyRead::Empty, "", true}},
        Row{"GlobalPersistent", Observe<RunManager>, {true, true, true, EmptyRead::Empty, "", true}}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.base); });

TEST_F(SingletonTable, HumbleReadLogsOnceForEveryFailedRead) {
    engine::World world;
    world.SetActiveScene(world.CreateScene("Empty", 1));
    engine::log::TakeLines();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HumbleManager::Instance(), nullptr);
    auto lines = engine::log::TakeLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines)
        EXPECT_EQ(line.text, "The HumbleSingleton is not found (NULL) on scene");
}

TEST_F(SingletonTable, HumbleSkipsInactiveObjectsAndFindsTheNewestCopy) {
    engine::World world;
    world.SetActiveScene(world.CreateScene("Level", 1));
    engine::SceneObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    // Added after the object was switched off, so this copy exists in the world yet the read below
    // still finds nothing.
    hidden.AddComponent<HumbleManager>();
    engine::log::TakeLines();
    EXPECT_EQ(HumbleManager::Instance(), nullptr);

    HumbleManager* shown = world.CreateObject("Shown").AddComponent<HumbleManager>();
    world.Destroy(shown->Object());
    world.FlushDestroyed();
    HumbleManager* again = world.CreateObject("Again").AddComponent<HumbleManager>();
    EXPECT_EQ(HumbleManager::Instance(), engine::Ref<HumbleManager>(again));
}

TEST_F(SingletonTable, MadeToolkitPersistentInstanceIsEnabledSurvivesLoadsAndIsReturnedAgain) {
    engine::World world;
    world.SetActiveScene(world.CreateScene("Empty", 1));
    engine::Ref<ToolkitPersistentManager> made = ToolkitPersistentManager::Instance();
    // Stops the test here on null, since the following checks dereference made.
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->TookInstance());
    EXPECT_TRUE(made->Object().GetScene()->IsPersistent());
    EXPECT_EQ(ToolkitPersistentManager::Instance(), made);
    EXPECT_EQ(world.FindAll<ToolkitPersistentManager>(true).size(), 1u);
}

TEST_F(SingletonTable, DerivedCreationStepRunsOnAfterTheBaseRemovedADuplicate) {
    CountingRunManager::ownSetUps = 0;
    engine::World world;
    world.SetActiveScene(world.CreateScene("Level", 1));
    CountingRunManager* first = world.CreateObject("First").AddComponent<CountingRunManager>();
    CountingRunManager* second = world.CreateObject("Second").AddComponent<CountingRunManager>();
    // First raises the count from 0 to 1, and the duplicate raises it to 2 although its removal is
    // already requested.
    EXPECT_EQ(CountingRunManager::ownSetUps, 2);
    // Must come before the flush, while second still points to a live component.
    EXPECT_TRUE(second->Object().IsDestroyRequested());
    world.FlushDestroyed();
    EXPECT_EQ(CountingRunManager::Instance, engine::Ref<CountingRunManager>(first));
    EXPECT_EQ(world.FindAll<CountingRunManager>(true).size(), 1u);
}

}  // namespace
