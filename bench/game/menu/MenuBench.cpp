// The main menu's costs: building the menu scene with its first frame (every return from a
// chapter pays it), and one frame of the menu while the chapter list eases toward its entry.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/menu/MenuBoot.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "game/ui/menu/ChapterListUI.h"

namespace {

using menu_bench::BootToMenu;
using menu_bench::kFrameTime;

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
