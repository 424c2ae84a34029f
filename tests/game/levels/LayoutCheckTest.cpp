// Every panel the game can show, in every state it shows together with the HUD, on the phone
// and desktop shapes the game runs on (16:9, 19.5:9, 21:9 and 4:3, with a notch on either
// side): no two visible texts or buttons overlap, none leaves the safe area, and white
// captions on plain buttons read at a contrast of at least 4.5:1. Rectangles come from the
// driver's `rect`, in the picture's pixels, the way a tool outside the game measures them.
//
// Opaque pictures count as what the player must read; see-through ones are backings.
//
// What a full-screen panel covers is not on screen: only the widgets drawn after the last
// full-screen backing of at least half opacity count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/window/WindowCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/player/InputComponent.h"
#include "game/ui/ingame/Captions.h"
#include "game/ui/menu/MenuUI.h"

namespace {

struct Shape {
    const char* name;
    engine::Vec2 size;
    engine::ScreenInsets insets;
};

// A phone's notch takes about a twentieth of its long side.
const Shape kShapes[] = {
    {"16:9", {1920, 1080}, {}},
    {"19.5:9", {844, 390}, {}},
    {"19.5:9, notch left", {844, 390}, {44, 0, 0, 0}},
    {"19.5:9, notch right", {844, 390}, {0, 0, 44, 0}},
    {"21:9", {2520, 1080}, {}},
    {"21:9, notch left", {2520, 1080}, {126, 0, 0, 0}},
    {"21:9, notch right", {2520, 1080}, {0, 0, 126, 0}},
    {"4:3", {1440, 1080}, {}},
};

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;  // y down, as in the picture
};

struct Widget {
    std::string path;
    const engine::SceneObject* object = nullptr;
    PixelRect rect;
};

bool IsAncestor(const engine::SceneObject& above, const engine::SceneObject& below) {
    for (const engine::SceneObject* o = below.Parent(); o; o = o->Parent())
        if (o == &above) return true;
    return false;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    // A pixel of slack: rectangles that share an edge do not overlap.
    constexpr float kSlack = 1.0f;
    return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack && a.y + a.height > b.y + kSlack &&
           b.y + b.height > a.y + kSlack;
}

// The relative luminance of a colour, its channels as sRGB values.
double Luminance(engine::Color c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour of partial opacity over the darkest background it can stand on.
engine::Color OverBlack(engine::Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, 1};
}

class LayoutCheck : public game_test::GameRun {
  public:
    LayoutCheck() : GameRun(game_test::kGameContent) {
        engine::render::RegisterWindowCommands(Automation(), nullptr);
        const int menuFrames = game_test::FramesUntil(
            [this] { Frames(1); }, [this] { return World().FindFirst<MenuUI>() != nullptr; }, 600);
        EXPECT_GT(menuFrames, 0) << "the menu never came";
        Frames(2);
    }

    void Show(const std::string& path, bool active = true) { Find(path).SetActive(active); }

    void UseShape(const Shape& shape) {
        World().GetScreen().SetSize(shape.size);
        World().GetScreen().SetSafeAreaInsets(shape.insets);
        // The banner takes its place on the new screen in the next frame.
        Frames(1);
    }

    // The texts and buttons on screen, in drawing order, each with its rectangle.
    std::vector<Widget> Visible() {
        std::vector<engine::Canvas*> canvases = engine::Canvas::ActiveRootCanvases(World());
        std::stable_sort(
            canvases.begin(), canvases.end(),
            [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortOrder < b->sortOrder; });
        std::vector<Widget> shown;
        for (const engine::Canvas* canvas : canvases) {
            if (canvas->worldSpace) continue;
            Walk(canvas->Object(), *canvas, shown);
        }
        return shown;
    }

    void CheckLayout(const std::string& state) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(state + " at " + shape.name);
            UseShape(shape);
            const std::vector<Widget> shown = Visible();
            EXPECT_FALSE(shown.empty());
            const engine::ScreenInsets in = shape.insets;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const PixelRect& r = shown[i].rect;
                EXPECT_TRUE(r.x >= in.left - 1 && r.y >= in.top - 1 &&
                            r.x + r.width <= shape.size.x - in.right + 1 &&
                            r.y + r.height <= shape.size.y - in.bottom + 1)
                    << shown[i].path << " leaves the safe area: " << Describe(r);
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    if (IsAncestor(*shown[i].object, *shown[j].object) ||
                        IsAncestor(*shown[j].object, *shown[i].object) ||
                        PiecesOfOneDrawing(shown[i], shown[j]))
                        continue;
                    EXPECT_FALSE(Overlap(r, shown[j].rect))
                        << shown[i].path << " " << Describe(r) << " overlaps " << shown[j].path << " "
                        << Describe(shown[j].rect);
                }
            }
            CheckContrast(shown);
        }
        UseShape(kShapes[0]);
    }

  private:
    static std::string Describe(const PixelRect& r) {
        return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
               " " + std::to_string(static_cast<int>(r.width)) + "x" +
               std::to_string(static_cast<int>(r.height)) + ")";
    }

    // Texts, buttons, touch controls, and the opaque pictures a player reads (a code's colours,
    // an item's icon): see-through ones are backings.
    static bool IsWidget(const engine::SceneObject& o, const engine::Canvas& canvas) {
        if (const auto* button = o.GetComponent<engine::Button>(); button && button->Enabled()) return true;
        if (o.GetComponent<Korvex::InputManager::InputComponent>() || o.GetComponent<engine::Joystick>())
            return true;
        if (const auto* image = o.GetComponent<engine::Image>();
            image && image->Enabled() && image->color.a >= 0.95f && !CoversTheCanvas(o, canvas))
            return true;
        for (const auto& c : o.Components())
            if (const auto* text = dynamic_cast<const engine::TextGraphic*>(c.get()); text && text->Enabled())
                return !text->text.empty();
        return false;
    }

    static bool IsControl(const engine::SceneObject& o) {
        return o.GetComponent<engine::Button>() || o.GetComponent<Korvex::InputManager::InputComponent>() ||
               o.GetComponent<engine::Joystick>();
    }
    static bool IsPlainPicture(const engine::SceneObject& o) {
        return o.GetComponent<engine::Image>() && !IsControl(o);
    }

    // Pictures side by side under one parent drawn as one thing (the lock's shackle and body).
    static bool PiecesOfOneDrawing(const Widget& a, const Widget& b) {
        return a.object->Parent() == b.object->Parent() && IsPlainPicture(*a.object) &&
               IsPlainPicture(*b.object);
    }

    static bool CoversTheCanvas(const engine::SceneObject& o, const engine::Canvas& canvas) {
        const auto* image = o.GetComponent<engine::Image>();
        const auto* rect = o.GetComponent<engine::RectTransform>();
        if (!image || !image->Enabled() || !rect || image->color.a < 0.5f) return false;
        const engine::UiRect mine = rect->ScreenRect(), all = canvas.Rect();
        return mine.min.x <= all.min.x + 1 && mine.min.y <= all.min.y + 1 &&
               mine.Max().x >= all.Max().x - 1 && mine.Max().y >= all.Max().y - 1;
    }

    void Walk(const engine::SceneObject& o, const engine::Canvas& canvas, std::vector<Widget>& shown) {
        if (!o.ActiveSelf()) return;
        if (CoversTheCanvas(o, canvas)) shown.clear();
        if (o.GetComponent<engine::RectTransform>() && IsWidget(o, canvas)) shown.push_back(Measure(o));
        for (const engine::SceneObject* child : o.Children())
            Walk(*child, canvas, shown);
    }

    Widget Measure(const engine::SceneObject& o) {
        const std::string path = o.Path();
        EXPECT_EQ(World().FindByPath(path), &o) << path << " is not the first object of its path";
        const engine::Json r = Drive("rect " + path);
        return {path,
                &o,
                {r.value("x", 0.0f), r.value("y", 0.0f), r.value("width", 0.0f), r.value("height", 0.0f)}};
    }

    // White captions on buttons of one plain colour.
    static void CheckContrast(const std::vector<Widget>& shown) {
        for (const Widget& widget : shown) {
            const auto* button = widget.object->GetComponent<engine::Button>();
            const auto* image = widget.object->GetComponent<engine::Image>();
            if (!button || !image || (image->sprite && image->sprite.Name() != "sprites/White")) continue;
            for (const engine::SceneObject* child : widget.object->Children()) {
                for (const auto& c : child->Components()) {
                    const auto* text = dynamic_cast<const engine::TextGraphic*>(c.get());
                    if (!text || text->text.empty() || !child->ActiveInHierarchy()) continue;
                    EXPECT_GE(Contrast(OverBlack(text->color), OverBlack(image->color)), 4.5)
                        << child->Path() << " on its button";
                }
            }
        }
    }
};

using Step = std::function<void(LayoutCheck&)>;

struct PanelState {
    const char* name;
    Step show;
};

void InChapterOne(LayoutCheck& run) {
    run.Load("_Game/Scenes/Chapter 1");
    run.Frames(2);
}

// The HUD at its fullest: both hands given, the three items counted, the tutorial lines up,
// a caption playing.
void FullHud(LayoutCheck& run) {
    run.Show("/Player/Touch/Blue Hand");
    run.Show("/Player/Touch/Red Hand");
    for (int i = 0; i < 3; ++i) {
        run.Show("/Ingame UI/Info/Items/Slot " + std::to_string(i) + "/Icon");
        run.Show("/Ingame UI/Info/Items/Slot " + std::to_string(i) + "/Count");
    }
    run.Drive("call /Ingame UI/Info InfoPanel ShowTuto true");
    // The longest caption line, held on screen (the captions would clear it when no sound plays).
    engine::SceneObject& captions = run.Find("/Ingame UI/Captions");
    captions.GetComponent<Captions>()->SetEnabled(false);
    captions.GetComponent<engine::Label>()->text = "footsteps, behind you  ·  door opens, on the left";
    run.Frames(1);
}

void Call(LayoutCheck& run, const std::string& what) {
    run.Drive("call /Ingame UI IngamePanelManager " + what);
    run.Frames(1);
}

TEST(LayoutCheck, TheMenuAndItsPanelsFitEveryScreenWithoutOverlapping) {
    const PanelState states[] = {
        {"the menu", [](LayoutCheck&) {}},
        {"the menu's settings", [](LayoutCheck& run) { run.Show("/Menu/Settings Panel"); }},
        {"the rating prompt", [](LayoutCheck& run) { run.Show("/Menu/Rate"); }},
        {"a locked chapter tapped",
         [](LayoutCheck& run) { run.Drive("click /Menu/Chapters/Content/Chapter 2"); }},
    };
    for (const PanelState& state : states) {
        LayoutCheck run;
        state.show(run);
        run.Frames(1);
        run.CheckLayout(state.name);
    }
}

TEST(LayoutCheck, EveryPanelOfAChapterFitsEveryScreenBesideTheHud) {
    const PanelState states[] = {
        {"the HUD", [](LayoutCheck&) {}},
        {"the code panel", [](LayoutCheck& run) { Call(run, "ActivePasswordPanel true"); }},
        {"the code entry over the code panel",
         [](LayoutCheck& run) {
             Call(run, "ActivePasswordPanel true");
             Call(run, "ActivePasswordEnterPanel true");
         }},
        {"the supplies offer", [](LayoutCheck& run) { Call(run, "ActiveClaimPanel true"); }},
        {"the revive panel", [](LayoutCheck& run) { Call(run, "ActiveRevivePanel true"); }},
        {"the win panel",
         [](LayoutCheck& run) {
             Call(run, "ActiveWinPanel true");
             run.Frames(200);
         }},
        {"the pause menu", [](LayoutCheck& run) { run.Drive("click /Ingame UI/Pause"); }},
        {"the settings over the pause menu",
         [](LayoutCheck& run) {
             run.Drive("click /Ingame UI/Pause");
             run.Frames(1);
             run.Drive("click /Ingame UI/Pause Menu/Settings");
         }},
    };
    for (const PanelState& state : states) {
        LayoutCheck run;
        InChapterOne(run);
        FullHud(run);
        state.show(run);
        run.Frames(1);
        run.CheckLayout(state.name);
    }
}

}  // namespace
