// The main menu's costs: building the menu scene with its first frame (every return from a
// chapter pays it), and one frame of the menu while the chapter list eases toward its entry.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/ui/menu/ChapterListUI.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

std::unique_ptr<engine::Runtime> BootToMenu() {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = CLASPRIG_CONTENT_DIR;
    options.seed = 3;
    options.registerTypes = game::RegisterGameTypes;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Boot();
    for (int frame = 0; frame < 300 && runtime->GetWorld().ActiveScene()->Name() != "Home"; ++frame)
        runtime->Step(kFrameTime);
    runtime->Step(kFrameTime);
    return runtime;
}

void BM_MenuSceneLoadAndFirstFrame(benchmark::State& state) {
    auto runtime = BootToMenu();
    for (auto _ : state) {
        runtime->Scenes().LoadScene("Home");
        runtime->Step(kFrameTime);  // the load takes effect at the frame's end
        runtime->Step(kFrameTime);  // the menu's first frame
    }
    engine::log::TakeLines();
}
BENCHMARK(BM_MenuSceneLoadAndFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameWhileTheListEases(benchmark::State& state) {
    auto runtime = BootToMenu();
    auto* list = runtime->GetWorld().FindByPath("/Menu/Chapters")->GetComponent<ChapterListUI>();
    for (auto _ : state) {
        list->OnChildClick(1);  // keeps the scroller easing
        runtime->Step(kFrameTime);
    }
    engine::log::TakeLines();
}
BENCHMARK(BM_MenuFrameWhileTheListEases)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
