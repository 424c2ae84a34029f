// A level on screen at 1280x720 from where the player starts (the first argument is its build
// index: 2 the Sandbox, 3 and 4 the chapters), with the flashlight's shadows (second argument
// 1) and without (0, the low quality setting), the level's still pieces merged (third argument
// 1) or each drawn on its own (0), and the same views drawn flat (texture times
// colour, no lighting: the floor of this renderer): frames a second, each frame's CPU time split into the
// game's part and the drawing's (gathering the view, GL calls, the UI), the draw calls and
// state changes of the view, and the resident memory with the window up and at the run's start. Needs a
// display; run it under `xvfb-run -a -s "-screen 0 1280x720x24"` for the software GL figures.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/VisibilityZone.h"
#include "engine/render/window/Presenter.h"
#include "engine/render/window/Window.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/core/BaseQuest.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The shipped game drawing into the benchmark's window, started past its menu and into one
// level (by build index), stepped `settleFrames` there so the level's first moments are over.
struct GameOnScreen {
    GameOnScreen(engine::render::Window& window, const engine::render::RenderSettings& settings, int level,
                 int settleFrames)
        : runtime(Options()), presenter(runtime.GetWorld(), window, runtime.Assets(), settings) {
        runtime.Boot();
        for (int frame = 0; frame < 300 && runtime.GetWorld().ActiveScene()->Name() != "Home"; ++frame)
            runtime.Step(kFrameTime);
        runtime.Scenes().LoadScene(level);
        for (int frame = 0; frame < settleFrames; ++frame)
            runtime.Step(kFrameTime);
    }

    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions options;
        options.contentDir = CLASPRIG_CONTENT_DIR;
        options.headless = false;
        options.muted = true;
        options.seed = 5;
        options.registerTypes = game::RegisterGameTypes;
        return options;
    }

    engine::Runtime runtime;
    engine::render::Presenter presenter;
};

void MeasureFrameOnScreen(benchmark::State& state, engine::render::Window* window,
                          const std::string& windowError, const engine::render::RenderSettings& settings) {
    // Taken before this run's game starts: its rise from one repetition to the next is what the
    // earlier runs left behind once their game and its GL objects were torn down.
    const double residentAtStart = ResidentMegabytes();
    if (!window) {
        state.SkipWithError(("no window: " + windowError + " (run under xvfb-run)").c_str());
        return;
    }
    window->SetVsync(false);  // measure the work, not the display's pace
    GameOnScreen game(*window, settings, static_cast<int>(state.range(0)), 60);
    engine::Runtime& runtime = game.runtime;
    engine::render::Presenter& presenter = game.presenter;

    const double residentBefore = ResidentMegabytes();
    double drawSeconds = 0, frameSeconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        runtime.Step(kFrameTime);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        drawSeconds += presenter.LastDrawSeconds();
    }
    const double frames = static_cast<double>(state.iterations());
    const engine::render::DrawStats& stats = presenter.LastView().draws.Stats();
    state.counters["fps"] = frames / frameSeconds;
    state.counters["gameMs"] = (frameSeconds - drawSeconds) / frames * 1000.0;
    state.counters["drawMs"] = drawSeconds / frames * 1000.0;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["stateChanges"] = stats.StateChanges();
    state.counters["culled"] = stats.culled;
    state.counters["residentMB"] = ResidentMegabytes();
    state.counters["residentGrowthMB"] = ResidentMegabytes() - residentBefore;
    state.counters["residentAtStartMB"] = residentAtStart;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
    state.SetLabel(window->ContextDescription());
    engine::log::TakeLines();
}

// The view of a chapter that draws the most: with every door open (the farthest any view
// reaches), the player stood at each quest's start and turned to each of eight headings; the
// draw calls of each are counted from the frame drawn there.
struct DensestView {
    engine::Vec3 position;
    float heading = 0;
    int quest = -1;
    int drawCalls = -1;
};

DensestView FindDensestView(engine::World& world, engine::render::Presenter& presenter) {
    for (engine::VisibilityPortal* portal : world.FindAll<engine::VisibilityPortal>(true))
        portal->open = true;
    engine::SceneObject* player = world.FindByPath("/Player");
    DensestView densest;
    if (!player) return densest;
    const std::vector<BaseQuest*> quests = world.FindAll<BaseQuest>(true);
    for (std::size_t q = 0; q < quests.size(); ++q) {
        const engine::SceneObject* start = quests[q]->startPos.Get();
        if (!start) continue;
        for (int step = 0; step < 8; ++step) {
            const float heading = static_cast<float>(step) * 45.0f;
            player->SetPosition(start->Position());
            player->SetEulerAngles({0, heading, 0});
            presenter.Draw();
            const int calls = presenter.LastView().draws.Stats().drawCalls;
            if (calls > densest.drawCalls) densest = {start->Position(), heading, static_cast<int>(q), calls};
        }
    }
    player->SetPosition(densest.position);
    player->SetEulerAngles({0, densest.heading, 0});
    return densest;
}

// The densest view of a chapter (first argument its build index) drawn again and again with
// the level's still pieces merged (second argument 1) or each on its own (0), the game not
// stepped, so the view stays as found: the drawing's time per frame and its counts.
void MeasureDensestView(benchmark::State& state, engine::render::Window* window,
                        const std::string& windowError) {
    if (!window) {
        state.SkipWithError(("no window: " + windowError + " (run under xvfb-run)").c_str());
        return;
    }
    window->SetVsync(false);
    engine::render::RenderSettings settings;
    settings.mergeLevel = state.range(1) != 0;
    GameOnScreen game(*window, settings, static_cast<int>(state.range(0)), 30);
    engine::render::Presenter& presenter = game.presenter;
    const DensestView view = FindDensestView(game.runtime.GetWorld(), presenter);
    if (view.drawCalls < 0) {
        state.SkipWithError("the chapter has no quest start to stand at");
        return;
    }
    double drawSeconds = 0;
    for (auto _ : state) {
        presenter.EndFrame();
        drawSeconds += presenter.LastDrawSeconds();
    }
    const engine::render::DrawStats& stats = presenter.LastView().draws.Stats();
    state.counters["drawMs"] = drawSeconds / static_cast<double>(state.iterations()) * 1000.0;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["submitted"] = stats.submitted;
    state.counters["hidden"] = stats.hidden;
    state.counters["culled"] = stats.culled;
    state.counters["mergedPieces"] = presenter.LastView().mergedPieces;
    state.counters["quest"] = view.quest;
    state.counters["heading"] = view.heading;
    state.SetLabel(window->ContextDescription());
    engine::log::TakeLines();
}

void RegisterOnScreenBenchmarks(engine::render::Window* window, const std::string& windowError) {
    // Ten seconds of play: long enough to steady the figures, short enough that the monster has
    // not yet caught the standing player and changed the view.
    constexpr int kFrames = 600;
    auto level = [window, windowError](benchmark::State& state) {
        engine::render::RenderSettings settings;
        settings.shadows = state.range(1) != 0;
        settings.mergeLevel = state.range(2) != 0;
        MeasureFrameOnScreen(state, window, windowError, settings);
    };
    benchmark::RegisterBenchmark("BM_LevelFrameOnScreen", level)
        ->ArgNames({"level", "shadows", "merged"})
        ->Args({2, 1, 1})
        ->Args({2, 0, 1})
        ->Args({3, 1, 1})
        ->Args({3, 1, 0})
        ->Args({3, 0, 1})
        ->Args({4, 1, 1})
        ->Args({4, 1, 0})
        ->Args({4, 0, 1})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kFrames);
    auto densest = [window, windowError](benchmark::State& state) {
        MeasureDensestView(state, window, windowError);
    };
    benchmark::RegisterBenchmark("BM_DensestChapterView", densest)
        ->ArgNames({"level", "merged"})
        ->Args({3, 1})
        ->Args({3, 0})
        ->Args({4, 1})
        ->Args({4, 0})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300);
    auto flat = [window, windowError](benchmark::State& state) {
        engine::render::RenderSettings settings;
        settings.shadows = false;
        settings.lighting = false;
        MeasureFrameOnScreen(state, window, windowError, settings);
    };
    benchmark::RegisterBenchmark("BM_FlatFrameOnScreen", flat)
        ->ArgName("level")
        ->Arg(2)
        ->Arg(3)
        ->Arg(4)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kFrames);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::log::SetEchoToStderr(false);
    // One window and GL context serve every run. Each window the GL driver opens leaves a few
    // kilobytes behind after it is closed (the frame buffer configurations it listed), and
    // runs that opened their own crept upwards through a long repeated run.
    std::string windowError;
    const std::unique_ptr<engine::render::Window> window =
        engine::render::Window::Open("Clasprig benchmark", windowError);
    RegisterOnScreenBenchmarks(window.get(), windowError);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
