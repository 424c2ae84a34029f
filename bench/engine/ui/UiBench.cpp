// What the UI costs per frame: laying out a deep widget, finding what a tap hits on a busy
// menu, and a whole frame of dispatch, next to a level's worth of non-UI objects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

struct LookArea : Component, IDragHandler {
    Vec2 last;
    void OnDrag(const DragEvent& drag) override { last = drag.delta; }
};

SceneObject& AddRect(World& world, SceneObject& parent, const std::string& name, Vec2 min, Vec2 size) {
    SceneObject& o = world.CreateObject(name, &parent);
    auto* rect = o.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = min;
    rect->sizeDelta = size;
    return o;
}

// A menu-like screen: `panels` panels across the screen, each with a frame image and a grid of
// buttons with a caption, and a full-screen look area underneath. Plus `levelObjects` plain
// objects standing in for a chapter's level.
struct Screen {
    World world;
    Scene& scene = world.CreateScene("Bench", 0);
    UiEventSystem events{world};
    SceneObject* deepest = nullptr;

    Screen(int panels, int buttonsPerPanel, int levelObjects) {
        RegisterUiTypes();
        log::SetEchoToStderr(false);
        world.AddSystem(events);
        for (int i = 0; i < levelObjects; ++i)
            world.CreateObject("Prop" + std::to_string(i));
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        SceneObject& look = AddRect(world, canvas, "Look", {0, 0}, {1920, 1080});
        look.AddComponent<Image>();
        look.AddComponent<LookArea>();
        const float width = 1920.0f / panels;
        for (int p = 0; p < panels; ++p) {
            SceneObject& panel =
                AddRect(world, canvas, "Panel" + std::to_string(p), {p * width, 0}, {width, 1080});
            panel.AddComponent<Image>();
            for (int b = 0; b < buttonsPerPanel; ++b) {
                SceneObject& button = AddRect(world, panel, "Button" + std::to_string(b),
                                              {10, 10.0f + b * 40}, {width - 20, 30});
                button.AddComponent<Image>();
                button.AddComponent<Button>();
                SceneObject& caption = AddRect(world, button, "Caption", {0, 0}, {width - 20, 30});
                caption.AddComponent<Label>();
                deepest = &caption;
            }
        }
    }
};

void BM_ScreenRectOfADeepWidget(benchmark::State& state) {
    Screen screen(1, 1, 0);
    // Nest further: canvas > panel > button > caption > depth more levels.
    SceneObject* o = screen.deepest;
    for (int i = 0; i < state.range(0); ++i)
        o = &AddRect(screen.world, *o, "Deeper", {1, 1}, {10, 10});
    auto* rect = o->GetComponent<RectTransform>();
    for (auto _ : state)
        benchmark::DoNotOptimize(rect->ScreenRect());
    state.SetLabel("depth " + std::to_string(state.range(0) + 4));
}
BENCHMARK(BM_ScreenRectOfADeepWidget)->Arg(0)->Arg(8);

void BM_HitTest(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    Screen screen(4, buttons, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(UiRaycaster::TopGraphicAt(screen.world, {700, 55}));
    state.SetLabel(std::to_string(1 + 4 * (1 + 2 * buttons)) + " graphics");
}
BENCHMARK(BM_HitTest)->Arg(5)->Arg(25);

// One frame with a tap (down and up) on a button, with and without a level's objects beside
// the UI: the event system walks only the canvases.
void BM_FrameWithATap(benchmark::State& state) {
    Screen screen(4, 25, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        screen.world.GetInput().QueuePointer({PointerEvent::Type::Down, 0, {700, 55}});
        screen.world.GetInput().QueuePointer({PointerEvent::Type::Up, 0, {700, 55}});
        screen.world.Step(1.0f / 60);
    }
    state.SetLabel(std::to_string(state.range(0)) + " level objects");
}
BENCHMARK(BM_FrameWithATap)->Arg(0)->Arg(5000);

// A finger held on the look area moving every frame, the steady state of play.
void BM_FrameWithADrag(benchmark::State& state) {
    Screen screen(4, 25, 0);
    screen.world.GetInput().QueuePointer({PointerEvent::Type::Down, 1, {1900, 1000}});
    screen.world.Step(1.0f / 60);
    float x = 1900;
    for (auto _ : state) {
        x = x > 1800 ? x - 1 : 1900;
        screen.world.GetInput().QueuePointer({PointerEvent::Type::Move, 1, {x, 1000}});
        screen.world.Step(1.0f / 60);
    }
}
BENCHMARK(BM_FrameWithADrag);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
