// Frame cost of large scenes, scene instantiation and waiting sequences.
#include <benchmark/benchmark.h>

#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneInstantiator.h"

namespace {

using namespace engine;

// Does the least possible work in its frame hook, one addition per frame, so a run over many of
// these measures the world's dispatch more than the component. After n frames angle holds the sum
// of their frame times, not an angle at a set speed.
struct Spinner : Component {
    float angle = 0;
    void OnFrame() override { angle += GetWorld().GetTime().deltaTime; }
    static void Reflect(TypeBuilder<Spinner>& t) { t.Field("angle", &Spinner::angle); }
};

// Counterpart to Spinner that overrides no frame hook, so objects carrying it show what a frame
// costs for components with nothing to run.
struct Marker : Component {
    int value = 0;
    static void Reflect(TypeBuilder<Marker>& t) { t.Field("value", &Marker::value); }
};

// Gives the world one scene of count objects with one component each: Spinner when perFrame is
// set, Marker otherwise. It steps the world once itself, so callers start timing from the second
// frame.
void FillWorld(World& world, int count, bool perFrame) {
    world.CreateScene("Bench", 0);
    for (int i = 0; i < count; ++i) {
        SceneObject& o = world.CreateObject("o" + std::to_string(i));
        if (perFrame) {
            o.AddComponent<Spinner>();
        } else {
            o.AddComponent<Marker>();
        }
    }
    world.Step(0.016f);  // first-frame steps out of the way
}

void BM_FrameWith10000PerFrameComponents(benchmark::State& state) {
    World world;
    FillWorld(world, 10000, true);
    for (auto _ : state)
        world.Step(0.016f);
}
BENCHMARK(BM_FrameWith10000PerFrameComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000IdleObjects(benchmark::State& state) {
    World world;
    FillWorld(world, 10000, false);
    for (auto _ : state)
        world.Step(0.016f);
}
BENCHMARK(BM_FrameWith10000IdleObjects)->Unit(benchmark::kMicrosecond);

// A scene file of 5,000 objects, each with one component of fields.
std::string FiveThousandObjectScene() {
    // The scene text names its components by these strings, so both types are registered before
    // any caller builds from it.
    Register<Spinner>("Spinner");
    Register<Marker>("Marker");
    Json doc = Json::object();
    doc["objects"] = Json::array();
    for (int i = 0; i < 5000; ++i) {
        // Odd objects carry a Spinner and even ones a Marker, so both types are read equally
        // often. Object 725, for example, sits at x 72.5, is turned 725 % 360 = 5 about y, and has
        // a Spinner with angle 1.5.
        doc["objects"].push_back(
            Json{{"name", "Object " + std::to_string(i)},
                 {"position", {i * 0.1, 0, 1}},
                 {"rotation", {0, i % 360, 0}},
                 {"components",
                  Json::array({Json{{"type", i % 2 ? "Spinner" : "Marker"},
                                    {"fields", i % 2 ? Json{{"angle", 1.5}} : Json{{"value", i}}}}})}});
    }
    return doc.dump();
}

// Both passes into a fresh world; `parse` reads the file's text anew each time, otherwise the
// scene parsed once is instanced again, as a level loaded before is.
void InstantiateFiveThousand(benchmark::State& state, bool parse) {
    const std::string text = FiveThousandObjectScene();
    // Parsed once outside the timed loop, so the kept variant pays nothing for reading text.
    const Json kept = Json::parse(text);
    AssetDb assets(CLASPRIG_CONTENT_DIR);
    for (auto _ : state) {
        // Each pass needs an empty world, or objects would pile up from one pass to the next;
        // making it is left out of the time.
        state.PauseTiming();
        auto world = std::make_unique<World>();
        Scene& scene = world->CreateScene("Bench", 0);
        SceneInstantiator instantiator(*world, assets);
        state.ResumeTiming();
        auto roots = parse ? instantiator.Build(Json::parse(text), "bench.json", scene)
                           : instantiator.Build(kept, "bench.json", scene);
        // Activation is timed together with the build, so the figure covers both passes.
        instantiator.Activate(*roots);
        benchmark::DoNotOptimize(roots);
        state.PauseTiming();
        // Destroying 5,000 objects happens with the clock stopped, so teardown does not count as
        // instantiation.
        world.reset();
        state.ResumeTiming();
    }
}

void BM_Instantiate5000ObjectScene(benchmark::State& state) {
    InstantiateFiveThousand(state, true);
}
BENCHMARK(BM_Instantiate5000ObjectScene)->Unit(benchmark::kMillisecond);

void BM_Instantiate5000ObjectSceneKeptParsed(benchmark::State& state) {
    InstantiateFiveThousand(state, false);
}
BENCHMARK(BM_Instantiate5000ObjectSceneKeptParsed)->Unit(benchmark::kMillisecond);

// A scene file 10,000 objects deep: refused by its nesting before anything walks it.
void BM_Refuse10000DeepChildren(benchmark::State& state) {
    // Every level opens an object and an array inside it, so with the outermost pair the brackets
    // nest 2 + 2 * 10,000 = 20,002 deep. The closers mirror the openers, which leaves depth as the
    // only thing wrong with the text.
    std::string text = R"({"objects":[)";
    for (int i = 0; i < 10000; ++i)
        text += R"({"name":"N","children":[)";
    for (int i = 0; i < 10000; ++i)
        text += "]}";
    text += "]}";
    for (auto _ : state) {
        // The exception is the expected result, so throwing and catching it are part of the
        // measured time. Getting past the parse marks the run as failed.
        try {
            benchmark::DoNotOptimize(ParseJsonText(text));
            state.SkipWithError("a 10,000-deep file was accepted");
        } catch (const JsonTextError&) {
        }
    }
}
BENCHMARK(BM_Refuse10000DeepChildren)->Unit(benchmark::kMicrosecond);

// A prefab holding itself three times: refused at its first child, whatever its breadth.
void BM_RefusePrefabInsideItself(benchmark::State& state) {
    AssetDb assets(std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "content");
    Json doc = Json{{"objects", Json::array({Json{{"prefab", "Thrice"}}})}};
    for (auto _ : state) {
        // The world, scene and instantiator are made inside the timed loop, so the figure includes
        // their setup as well as the refusal.
        World world;
        Scene& scene = world.CreateScene("Bench", 0);
        SceneInstantiator instantiator(world, assets);
        // A result that tests true means the prefab was built, which fails the benchmark.
        if (instantiator.Build(doc, "bench.json", scene)) state.SkipWithError("the prefab was built");
    }
}
BENCHMARK(BM_RefusePrefabInsideItself)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000WaitingSequences(benchmark::State& state) {
    World world;
    world.CreateScene("Bench", 0);
    for (int i = 0; i < 10000; ++i) {
        // The lambda captures nothing, so the coroutine does not depend on the closure, which is
        // gone once the statement ends. A wait of 1000 s spans 62,500 steps of 0.016 s, and the
        // endless loop then waits again, so the sequence never finishes by itself.
        world.Sequences().Start([]() -> Sequence {
            while (true)
                co_await WaitSeconds{1000};
        }());
    }
    world.Step(0.016f);
    for (auto _ : state)
        world.Step(0.016f);
    state.counters["sequences"] = static_cast<double>(world.Sequences().Count());
}
BENCHMARK(BM_FrameWith10000WaitingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
