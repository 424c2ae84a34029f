// The lifecycle order of World.h, checked as tables of recorded calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Shared by all recorders and written as "object.step". It outlives each test's world, so a test
// clears it after its setup to compare just the calls it is about.
std::vector<std::string> g_calls;

struct Recorder : Component {
    // Set by the test after AddComponent returns. On an active object OnCreate and OnActivate have
    // already run by then, so Note uses the object's name and not this label.
    std::string label;
    void Note(const char* step) { g_calls.push_back(Object().Name() + "." + step); }
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnAfterFrame() override { Note("after"); }
    void OnDestroyed() override { Note("destroyed"); }
};

struct EarlyRecorder : Recorder {
    // Lower numbers run first, so this recorder goes ahead of a plain one even when it was added
    // later.
    static constexpr int kExecutionOrder = -100;
};

// Runs before everything else and looks for a recorder that has not been created yet.
struct Finder : Component {
    static constexpr int kExecutionOrder = -1000;
    // Both flags start at the value that fails the test, so a Finder whose OnCreate never runs
    // cannot pass by accident.
    bool found = false;
    bool targetCreatedYet = true;
    void OnCreate() override {
        found = GetWorld().FindFirst<Recorder>() != nullptr;
        // An empty call list means that no recorder has had its OnCreate yet.
        targetCreatedYet = !g_calls.empty();
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    World world;
    // Initialised from world, so it must stay declared after it.
    Scene& scene = world.CreateScene("Test", 0);

    template <class T = Recorder>
    T* Make(const std::string& label, SceneObject* parent = nullptr) {
        // The world owns the object and its component. The returned pointer is good until the
        // object is destroyed; a test that goes past that point keeps a Ref.
        SceneObject& o = world.CreateObject(label, parent);
        T* r = o.AddComponent<T>();
        r->label = label;
        return r;
    }
};

TEST_F(LifecycleTest, FrameRunsStepsInTheDocumentedOrder) {
    // Set here because the expected calls depend on it: 0.02 s gives one physics step, and 0.05 s
    // gives two with 0.01 s left over.
    world.GetTime().fixedDeltaTime = 0.02f;
    Make("a");
    g_calls.clear();  // AddComponent on an active object creates and activates at once
    world.Step(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.first", "a.physics", "a.frame", "a.after"}));
    g_calls.clear();
    world.Step(0.05f);  // two physics steps, half a step left over
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.physics", "a.physics", "a.frame", "a.after"}));
}

TEST_F(LifecycleTest, NoPhysicsWhileTimeStandsStill) {
    Make("a");
    // Physics runs on scaled time, and 0.1 s times 0 adds nothing towards a step. The frame
    // callbacks run all the same.
    world.GetTime().timeScale = 0;
    g_calls.clear();
    world.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.first", "a.frame", "a.after"}));
}

TEST_F(LifecycleTest, InstantiationRunsTwoPassesInExecutionOrder) {
    // Until EndInstantiate, adding a component runs none of its steps, so all objects can be put
    // together before any callback sees them.
    world.BeginInstantiate();
    SceneObject& first = world.CreateObject("first");
    first.AddComponent<Recorder>()->label = "first";
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>()->label = "hidden";
    SceneObject& early = world.CreateObject("early");
    early.AddComponent<EarlyRecorder>()->label = "early";
    EXPECT_TRUE(g_calls.empty()) << "pass one runs no step";
    // "early" is handed over last but comes first by its execution order. Each component is
    // created and activated before the next one is created, and the inactive object is passed
    // over.
    world.EndInstantiate({&first, &hidden, &early});
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"early.create", "early.activate", "first.create", "first.activate"}));

    g_calls.clear();
    // OnCreate was held back while the object was inactive. The first activation makes up for it,
    // with create still ahead of activate.
    hidden.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hidden.create", "hidden.activate"}));
}

TEST_F(LifecycleTest, LookupDuringCreationFindsComponentsNotYetCreated) {
    world.BeginInstantiate();
    SceneObject& target = world.CreateObject("target");
    target.AddComponent<Recorder>();
    SceneObject& a = world.CreateObject("a");
    Finder* finder = a.AddComponent<Finder>();
    // The target is listed first, but Finder's order of -1000 puts its OnCreate ahead. The search
    // must therefore find a component that exists but has not had its own OnCreate.
    world.EndInstantiate({&target, &a});
    EXPECT_TRUE(finder->found);
    EXPECT_FALSE(finder->targetCreatedYet);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"target.create", "target.activate"}));
}

TEST_F(LifecycleTest, ActivationTable) {
    struct Case {
        const char* name;
        std::function<void(Recorder&)> act;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"deactivate object", [](Recorder& r) { r.Object().SetActive(false); }, {"r.deactivate"}},
        {"disable component", [](Recorder& r) { r.SetEnabled(false); }, {"r.deactivate"}},
        {"disable twice",
         [](Recorder& r) {
             r.SetEnabled(false);
             // Already disabled, so this call must not report a second deactivation.
             r.SetEnabled(false);
         },
         {"r.deactivate"}},
        {"disable then enable",
         [](Recorder& r) {
             r.SetEnabled(false);
             r.SetEnabled(true);
         },
         {"r.deactivate", "r.activate"}},
        {"enable while object inactive",
         [](Recorder& r) {
             r.Object().SetActive(false);
             r.SetEnabled(false);
             // Being enabled is not enough: with its object inactive the component stays inactive,
             // so no activate follows. The disabling before it is silent for the same reason.
             r.SetEnabled(true);
         },
         {"r.deactivate"}},
        {"destroy",
         [](Recorder& r) {
             r.GetWorld().Destroy(r.Object());
             // Destroy only marks the object. Flushing ends it here without a frame, which would
             // add frame calls to the list.
             r.GetWorld().FlushDestroyed();
         },
         {"r.deactivate", "r.destroyed"}},
        {"destroy inactive",
         [](Recorder& r) {
             // The deactivation is reported here, so the later destruction adds "destroyed" but no
             // second "deactivate".
             r.Object().SetActive(false);
             r.GetWorld().Destroy(r.Object());
             r.GetWorld().FlushDestroyed();
         },
         {"r.deactivate", "r.destroyed"}},
    };
    for (const Case& c : cases) {
        // Each row gets its own world, so an object destroyed or switched off in one row cannot
        // affect the next.
        World w;
        w.CreateScene("S", 0);
        Recorder* r = w.CreateObject("r").AddComponent<Recorder>();
        r->label = "r";
        // Drops the create and activate calls that AddComponent has just made.
        g_calls.clear();
        c.act(*r);
        EXPECT_EQ(g_calls, c.expected) << c.name;
    }
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndStopsTheirCallbacks) {
    Recorder* parent = Make("p");
    Make("c", &parent->Object());
    // Gets the first frame out of the way, so that the silence checked below comes from the
    // deactivation alone.
    world.Step(0.01f);
    g_calls.clear();
    parent->Object().SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.deactivate", "c.deactivate"}));
    g_calls.clear();
    world.Step(0.01f);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    Recorder* r = Make("r");
    Ref<Recorder> ref(r);
    ObjectRef objectRef(&r->Object());
    // The object is only marked here. As the expected list shows, it still gets its whole frame,
    // and deactivate and destroyed follow after the last frame callback.
    world.Destroy(r->Object());
    EXPECT_NE(ref, nullptr) << "usable until the end of the frame";
    g_calls.clear();
    world.Step(0.01f);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(objectRef, nullptr);
    // Using an emptied reference throws instead of touching the destroyed component.
    EXPECT_THROW(ref->label, NullReferenceError);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.first", "r.frame", "r.after", "r.deactivate", "r.destroyed"}));
}

TEST_F(LifecycleTest, ReferencesFromAnEndedWorldReadAsEmpty) {
    Ref<Recorder> stale;
    {
        World other;
        other.CreateScene("S", 0);
        stale = other.CreateObject("x").AddComponent<Recorder>();
        EXPECT_NE(stale, nullptr);
    }
    // The new world gets an object and a component of the same kind, so a reference that went by
    // position or type alone could wrongly come back to life.
    World next;
    next.CreateScene("S", 0);
    next.CreateObject("y").AddComponent<Recorder>();
    EXPECT_EQ(stale, nullptr);
}

TEST_F(LifecycleTest, CallbacksMayDestroyAndCreateWhileAPassRuns) {
    struct Spawner : Component {
        int frames = 0;
        // Adds one object and marks its own for destruction while the world is going through the
        // frame callbacks, so that pass must cope with both changes.
        void OnFrame() override {
            ++frames;
            SceneObject& o = GetWorld().CreateObject("spawned");
            o.AddComponent<Recorder>()->label = "spawned";
            GetWorld().Destroy(Object());
        }
    };
    Spawner* s = world.CreateObject("s").AddComponent<Spawner>();
    Ref<Spawner> ref(s);
    g_calls.clear();
    world.Step(0.001f);
    EXPECT_EQ(ref, nullptr);
    // The spawned recorder was created and activated at once but runs its frame steps next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spawned.create", "spawned.activate"}));
    g_calls.clear();
    // The spawner is gone by now, so no second object appears and the list holds just the first
    // one's steps.
    world.Step(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spawned.first", "spawned.frame", "spawned.after"}));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesWithinAPassAndTiesKeepSceneOrder) {
    Make("b");
    Make<EarlyRecorder>("early");
    Make("c");
    // Uses up the first-frame calls. In the next step each pass goes through all objects before
    // the following pass begins, and "b" stays ahead of "c" because it was made earlier.
    world.Step(0.001f);
    g_calls.clear();
    world.Step(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.frame", "b.frame", "c.frame", "early.after",
                                                 "b.after", "c.after"}));
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        Ref<Recorder> missing;
        // The reference is never set, so writing through it throws on each frame.
        void OnFrame() override { missing->label = "boom"; }
    };
    world.CreateObject("f").AddComponent<Faulty>();
    // Made after the faulty object and with the same order, so its OnFrame is due once the
    // exception has been thrown.
    Make("after");
    // Empties the log, so that the first line read below comes from this step.
    log::TakeLines();
    g_calls.clear();
    world.Step(0.001f);
    auto lines = log::TakeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].level, log::Level::Error);
    EXPECT_NE(lines[0].text.find("Faulty.OnFrame"), std::string::npos) << lines[0].text;
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "after.frame"), g_calls.end());
}

// Stands in for the physics system: contacts found during the simulation are buffered and
// handed out after it, the way the real one does.
struct BufferingPhysics : FrameSystem {
    World& world;
    ObjectRef a, b;
    explicit BufferingPhysics(World& w) : world(w) {}
    void FixedStep(float) override {
        g_calls.push_back("simulate");
        // Both directions are buffered before any callback runs. The second pair is therefore
        // still waiting when the first callback switches "b" off, and it must come to nothing.
        std::vector<std::pair<ObjectRef, ObjectRef>> buffered{{a, b}, {b, a}};
        for (auto& [self, other] : buffered) {
            // A callback may have destroyed an object since the pair was buffered, so both
            // references are looked at again just before delivery.
            if (self && other)
                world.DeliverContact(*self.Get(), ContactKind::TriggerEnter,
                                     Contact{other.Get(), nullptr, {}, {}});
        }
    }
};

struct TriggerRecorder : Recorder {
    void OnTriggerEnter(const Contact& c) override {
        g_calls.push_back(Object().Name() + ".trigger with " + c.other->Name());
        // A callback that deactivates the other side: it gets no contact of its own then.
        if (Object().Name() == "a") c.other->SetActive(false);
    }
};

TEST_F(LifecycleTest, ContactsAreDeliveredAfterTheSimulationOfEachStep) {
    BufferingPhysics physics(world);
    world.AddSystem(physics);
    TriggerRecorder* a = Make<TriggerRecorder>("a");
    TriggerRecorder* b = Make<TriggerRecorder>("b");
    physics.a = &a->Object();
    physics.b = &b->Object();
    world.Step(0.001f);  // first frames, no physics step yet
    g_calls.clear();
    world.Step(0.02f);
    // Physics callbacks run on both objects before the system simulates. "b" is deactivated inside
    // the first trigger call and then gets neither a trigger nor any frame step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.physics", "b.physics", "simulate", "a.trigger with b",
                                                 "b.deactivate", "a.frame", "a.after"}));
    // The system is a local that dies before the fixture's world, so the world must let go of it
    // first.
    world.RemoveSystem(physics);
}

TEST_F(LifecycleTest, SurvivingObjectsStayWhenTheirSceneUnloads) {
    Recorder* keep = Make("keep");
    Recorder* drop = Make("drop");
    // Must come before the unload. It is the one difference between the two objects, which
    // otherwise belong to the same scene.
    world.MarkSurviveLoads(keep->Object());
    Ref<Recorder> keepRef(keep), dropRef(drop);
    world.UnloadScene(scene);
    EXPECT_NE(keepRef, nullptr);
    EXPECT_EQ(dropRef, nullptr);
    EXPECT_EQ(world.FindByPath("/keep"), &keep->Object());
}

}  // namespace
}  // namespace engine
