// What a machine's screen in the level costs the painter each frame: a world canvas with two
// pictures and two colour-tagged lines, as the game machine shows them, painted beside the
// screen's own canvases.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/scene/AssetDb.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledLabel.h"
#include "engine/ui/UiTypes.h"

namespace {

using engine::render::UiPainter;

// MachineScreen fills a world with the requested number of identical world-space canvases and
// keeps pointers to their result labels. Each iteration rewrites those labels, paints the world
// and reads the geometry from WorldPanels, where the painter leaves what belongs to world
// canvases. Titles and pictures are set once and never touched again.
const std::filesystem::path kContent = CLASPRIG_CONTENT_DIR;

struct MachineScreen {
    explicit MachineScreen(int screens) {
        engine::RegisterUiTypes();
        engine::log::SetEchoToStderr(false);
        for (int s = 0; s < screens; ++s) {
            engine::SceneObject& screen = world.CreateObject("Screen " + std::to_string(s));
            screen.AddComponent<engine::Canvas>()->worldSpace = true;
            screen.AddComponent<engine::RectTransform>()->sizeDelta = {400, 200};
            // Turns canvas units into metres: 400 x 200 at 0.005 is a screen 2 m wide and 1 m
            // high.
            screen.SetLocalScale({0.005f, 0.005f, 0.005f});
            for (float x : {-100.0f, 100.0f})
                Widget(screen, {x, 0}, {100, 100}).AddComponent<engine::Image>();
            // At y = 74 and 50 high, the title spans 49 to 99, just inside the canvas's half
            // height of 100; the result line mirrors it below.
            Widget(screen, {0, 74}, {390, 50}).AddComponent<engine::StyledLabel>()->text =
                "<color=#D9D4A1>Bot</color> <color=#FFFFFF>vs</color> <color=#20FF00>You</color>";
            results.push_back(Widget(screen, {0, -74}, {390, 50}).AddComponent<engine::StyledLabel>());
        }
    }
    // Returns the new object so that the caller can add its graphic in the same expression, after
    // the RectTransform is in place.
    engine::SceneObject& Widget(engine::SceneObject& parent, engine::Vec2 at, engine::Vec2 size) {
        engine::SceneObject& o = world.CreateObject("Widget", &parent);
        auto* rect = o.AddComponent<engine::RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return o;
    }
    engine::World world;
    engine::Scene& scene = world.CreateScene("Bench", 0);
    engine::AssetDb assets{kContent};
    UiPainter painter{assets, kContent / UiPainter::kFontFile};
    // Pointers to components that belong to the world's objects, valid only while those objects
    // exist.
    std::vector<engine::StyledLabel*> results;
};

void BM_PaintMachineScreens(benchmark::State& state) {
    MachineScreen screens(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        // The result line changes as the game goes; the title stays.
        const char* line = frame++ % 2 ? "<color=#20FF00>You win!</color>" : "Playing...";
        // The text alternates between untagged and tagged on each frame, so no result label keeps
        // its text from one paint to the next.
        for (engine::StyledLabel* result : screens.results)
            result->text = line;
        screens.painter.Paint(screens.world, 1920, 1080);
        benchmark::DoNotOptimize(screens.painter.WorldPanels().list.vertices.data());
    }
    engine::log::TakeLines();
}
// Comparing 1 screen with 8 separates the cost of a further screen from the fixed cost of a paint.
BENCHMARK(BM_PaintMachineScreens)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
