// World canvases as the painter hands them to the renderer: apart from the screen's list, in
// their own canvas units about their pivot, each a panel with its object's place in the level.

#include "PainterTestSupport.h"
#include "engine/ui/StyledLabel.h"

namespace engine::render::painttest {
namespace {

constexpr std::uint32_t kGreen = Rgba(0, 255, 0);
constexpr std::uint32_t kLetters = Rgba(255, 255, 255);

class WorldCanvasPaintTest : public PainterTest {
  protected:
    // A 400x200 panel centred on its object, 2.5 m up and 3 m ahead, at 200 units a metre.
    SceneObject& MakePanel(const std::string& name) {
        SceneObject& panel = MakeCanvas(name);
        panel.GetComponent<Canvas>()->worldSpace = true;
        panel.GetComponent<RectTransform>()->sizeDelta = {400, 200};
        panel.SetLocalPosition({0, 2.5f, 3});
        panel.SetLocalScale({0.005f, 0.005f, 0.005f});
        return panel;
    }
    // A centred widget `offset` units from the panel's centre.
    SceneObject& MakeWidget(const std::string& name, SceneObject& parent, Vec2 offset, Vec2 size) {
        SceneObject& o = world.CreateObject(name, &parent);
        auto* rect = o.AddComponent<RectTransform>();
        rect->anchoredPosition = offset;
        rect->sizeDelta = size;
        return o;
    }
    static Triangles PanelTriangles(const WorldUiDrawList& panels, std::size_t panel, std::uint32_t rgba) {
        const WorldUiPanel& p = panels.panels.at(panel);
        UiDrawList only;
        only.vertices = panels.list.vertices;
        only.indices = panels.list.indices;
        only.commands.assign(panels.list.commands.begin() + p.firstCommand,
                             panels.list.commands.begin() + p.firstCommand + p.commandCount);
        return TrianglesOf(only, rgba);
    }
};

TEST_F(WorldCanvasPaintTest, APanelsWidgetsLieInItsUnitsAboutThePivotAndNotOnTheScreen) {
    SceneObject& panel = MakePanel("Screen");
    MakeWidget("Block", panel, {100, 0}, {110, 110}).AddComponent<Image>()->color = {0, 1, 0, 1};
    auto* result = MakeWidget("Result", panel, {0, -72}, {390, 44}).AddComponent<StyledLabel>();
    result->text = "YOU WIN";
    result->fontSize = 30;
    result->color = {1, 1, 1, 1};

    const UiDrawList& screen = Paint();
    EXPECT_TRUE(screen.commands.empty());
    const WorldUiDrawList& panels = painter.WorldPanels();
    ASSERT_EQ(panels.panels.size(), 1u);

    const Bounds block = PanelTriangles(panels, 0, kGreen).Extent();
    EXPECT_FLOAT_EQ(block.x0, 45);
    EXPECT_FLOAT_EQ(block.x1, 155);
    EXPECT_FLOAT_EQ(block.y0, -55);
    EXPECT_FLOAT_EQ(block.y1, 55);

    const Triangles glyphs = PanelTriangles(panels, 0, kLetters);
    EXPECT_EQ(glyphs.Count(), 2u * 6);  // six letters with ink, two triangles each
    const Bounds ink = glyphs.Extent();
    ASSERT_TRUE(ink.Any());
    EXPECT_GT(ink.x0, -195);
    EXPECT_LT(ink.x1, 195);
    EXPECT_NEAR((ink.x0 + ink.x1) / 2, 0, 10);  // centred on the line
    EXPECT_GT(ink.y0, -94);
    EXPECT_LT(ink.y1, -50);

    // The model matrix takes canvas units to metres where the object stands.
    const Vec3 corner = panels.panels[0].model.TransformPoint({200, 100, 0});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 3.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 3.0f, 1e-5f);
}

TEST_F(WorldCanvasPaintTest, EachPanelKeepsItsOwnCommandsAndScreenCanvasesStayOnTheScreen) {
    SceneObject* right = nullptr;
    for (const char* name : {"Left", "Right"}) {
        SceneObject& panel = MakePanel(name);
        MakeWidget("Block", panel, {0, 0}, {50, 50}).AddComponent<Image>()->color = {0, 1, 0, 1};
        right = &panel;
    }
    SceneObject& hud = MakeCanvas("Hud");
    MakeImage("Badge", hud, {10, 10}, {20, 20}, {0, 1, 0, 1});

    const UiDrawList& screen = Paint();
    EXPECT_EQ(TrianglesOf(screen, kGreen).Count(), 2u);
    const WorldUiDrawList& panels = painter.WorldPanels();
    ASSERT_EQ(panels.panels.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(panels.panels[i].commandCount, 1u) << i;
        EXPECT_EQ(PanelTriangles(panels, i, kGreen).Count(), 2u) << i;
    }
    // Same picture, same clip: only the panels keep the two blocks in commands of their own.
    EXPECT_NE(panels.panels[0].firstCommand, panels.panels[1].firstCommand);

    right->SetActive(false);
    Paint();
    EXPECT_EQ(painter.WorldPanels().panels.size(), 1u);
}

}  // namespace
}  // namespace engine::render::painttest
