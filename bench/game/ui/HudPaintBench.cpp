// What the in-game interface costs the UI painter each frame: chapter 1 as the player first
// sees it (the hint, the items, the touch controls), and the same frame under the pause menu,
// at a phone's 19.5:9 and at the desktop window's 16:9. Glyphs are in the atlas after the
// first paint, as on every frame of play.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/game/menu/MenuBoot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/runtime/Runtime.h"

namespace {

using menu_bench::kFrameTime;

std::unique_ptr<engine::Runtime> BootToChapterOne() {
    std::unique_ptr<engine::Runtime> runtime = menu_bench::BootToMenu();
    runtime->Scenes().LoadScene("_Game/Scenes/Chapter 1");
    for (int frame = 0; frame < 120; ++frame)
        runtime->Step(kFrameTime);
    return runtime;
}

void PaintFrames(benchmark::State& state, engine::Runtime& runtime) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    runtime.GetWorld().GetScreen().SetSize({static_cast<float>(width), static_cast<float>(height)});
    engine::render::UiPainter painter(
        runtime.Assets(), std::filesystem::path(CLASPRIG_CONTENT_DIR) / engine::render::UiPainter::kFontFile);
    painter.Paint(runtime.GetWorld(), width, height);
    std::size_t commands = 0;
    for (auto _ : state) {
        const engine::render::UiDrawList& list = painter.Paint(runtime.GetWorld(), width, height);
        commands = list.commands.size();
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["commands"] = static_cast<double>(commands);
    engine::log::TakeLines();
}

void BM_PaintChapterHud(benchmark::State& state) {
    auto runtime = BootToChapterOne();
    PaintFrames(state, *runtime);
}
BENCHMARK(BM_PaintChapterHud)->Args({1280, 720})->Args({844, 390})->Unit(benchmark::kMicrosecond);

void BM_PaintChapterUnderThePauseButton(benchmark::State& state) {
    auto runtime = BootToChapterOne();
    runtime->GetWorld().FindByPath("/Ingame UI/Settings")->SetActive(true);
    runtime->Step(kFrameTime);
    PaintFrames(state, *runtime);
}
BENCHMARK(BM_PaintChapterUnderThePauseButton)
    ->Args({1280, 720})
    ->Args({844, 390})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
