// What drawing the main menu costs the UI each frame: walking its canvases into triangles
// with the glyphs already in the atlas (every frame), and the first paint of a fresh painter,
// which rasterises every glyph and reads every picture (once per run, or after a resize to a
// new text size).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/menu/MenuBoot.h"
#include "engine/core/Log.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/runtime/Runtime.h"

namespace {

using menu_bench::BootToMenu;
using menu_bench::kFrameTime;

std::filesystem::path FontFile() {
    return std::filesystem::path(CLASPRIG_CONTENT_DIR) / engine::render::UiPainter::kFontFile;
}

void BM_PaintMenuFrame(benchmark::State& state) {
    auto runtime = BootToMenu();
    runtime->GetWorld().GetScreen().SetSize({1280, 720});
    engine::render::UiPainter painter(runtime->Assets(), FontFile());
    painter.Paint(runtime->GetWorld(), 1280, 720);
    std::size_t triangles = 0, commands = 0;
    for (auto _ : state) {
        const engine::render::UiDrawList& list = painter.Paint(runtime->GetWorld(), 1280, 720);
        triangles = list.indices.size() / 3;
        commands = list.commands.size();
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["commands"] = static_cast<double>(commands);
    engine::log::TakeLines();
}
BENCHMARK(BM_PaintMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintMenuFirstFrameOfAFreshPainter(benchmark::State& state) {
    auto runtime = BootToMenu();
    runtime->GetWorld().GetScreen().SetSize({1280, 720});
    for (auto _ : state) {
        engine::render::UiPainter painter(runtime->Assets(), FontFile());
        benchmark::DoNotOptimize(painter.Paint(runtime->GetWorld(), 1280, 720).vertices.data());
    }
    engine::log::TakeLines();
}
BENCHMARK(BM_PaintMenuFirstFrameOfAFreshPainter)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
