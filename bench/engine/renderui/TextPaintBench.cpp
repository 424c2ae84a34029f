// What text costs the painter when it changes: a panel of labels scaling in (every frame a new
// pixel size, so new glyphs to rasterise), and a line typed one character a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/scene/AssetDb.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace {

using engine::render::UiPainter;

// A Panel holds a world with one canvas and five labels, together with the painter that draws it.
// Each benchmark changes one thing per iteration, the panel's scale or the last label's text, and
// then repaints the whole world at 1920 x 1080, so the unchanged labels are part of the cost too.
const std::filesystem::path kContent = CLASPRIG_CONTENT_DIR;

struct Panel {
    Panel() {
        engine::RegisterUiTypes();
        engine::log::SetEchoToStderr(false);
        engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& panel = world.CreateObject("Panel", &canvas);
        rect = panel.AddComponent<engine::RectTransform>();
        rect->sizeDelta = {1200, 800};
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& line = world.CreateObject("Line " + std::to_string(i), &panel);
            auto* lineRect = line.AddComponent<engine::RectTransform>();
            // The lines sit at y = 300, 150, 0, -150 and -300. At 120 high they leave gaps of 30
            // and stay inside the panel's 800.
            lineRect->anchoredPosition = {0, 300.0f - i * 150.0f};
            lineRect->sizeDelta = {1200, 120};
            // Overwritten on each pass, so label ends up as the fifth line, the one the typing
            // benchmark edits.
            label = line.AddComponent<engine::Label>();
            label->text = "Le dépôt s'éteint : trouvez les piles";
            label->fontSize = 56;
        }
    }
    // Declaration order matters: the scene is made from the world and the painter from the assets,
    // and all four exist before the constructor's body runs.
    engine::World world;
    engine::Scene& scene = world.CreateScene("Bench", 0);
    engine::AssetDb assets{kContent};
    UiPainter painter{assets, kContent / UiPainter::kFontFile};
    engine::RectTransform* rect = nullptr;
    engine::Label* label = nullptr;
};

void BM_PaintPanelScalingIn(benchmark::State& state) {
    Panel panel;
    int frame = 0;
    for (auto _ : state) {
        // A 0.5 s scale-in at 60 frames per second: 30 sizes, then again.
        const float s = static_cast<float>(frame++ % 30 + 1) / 30.0f;
        panel.rect->Object().SetLocalScale({s, s, 1});
        benchmark::DoNotOptimize(panel.painter.Paint(panel.world, 1920, 1080).vertices.data());
    }
    engine::log::TakeLines();
}
BENCHMARK(BM_PaintPanelScalingIn)->Unit(benchmark::kMicrosecond);

void BM_PaintLineTypedACharacterAFrame(benchmark::State& state) {
    Panel panel;
    // Held as UTF-32 so that one step of typed is one character, even where it takes two bytes in
    // UTF-8.
    const std::u32string line = U"Le dépôt s'éteint : trouvez les piles avant qu'il ne revienne";
    std::size_t typed = 0;
    for (auto _ : state) {
        // Runs from 1 to the full length and then back to 1, so the label is never empty.
        typed = typed % line.size() + 1;
        std::string text;
        for (char32_t c : line.substr(0, typed)) {
            if (c < 0x80) {
                text += static_cast<char>(c);
            } else {
                // Two-byte UTF-8, which covers code points below 0x800, so the line must stay
                // within them. For é, 0xE9, the bytes are 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
                text += static_cast<char>(0xC0 | (c >> 6));
                text += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        panel.label->text = std::move(text);
        benchmark::DoNotOptimize(panel.painter.Paint(panel.world, 1920, 1080).vertices.data());
    }
    engine::log::TakeLines();
}
BENCHMARK(BM_PaintLineTypedACharacterAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
