// The widgets' designer fields as the scene loader and the driver reach them: by name,
// through the registry.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/StyledLabel.h"

namespace engine::uitest {
namespace {

// Reads and writes widget fields by name through the type registry and checks the results on live
// components. The fixture's Fill parses JSON text and hands it to ReadFields, with a context that
// answers asset lookups; Write takes the values back out through WriteFields. The tests look types
// up, compare filled fields, and match the text of the FieldError thrown for bad input.
class SpriteContext : public ReadContext {
  public:
    SceneObject* ResolveObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const void> ResolveAsset(std::type_index type, std::string_view name) override {
        // Type and name must both match. Null for the rest is what gives the "icons/none" case its
        // "no Sprite asset" error.
        if (type != typeid(Sprite) || name != "icons/key") return nullptr;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "key";
        return sprite;
    }
};

class UiTypesTest : public UiTest {
  protected:
    // Reads a JSON object of fields into the component, as a scene file would.
    void Fill(Component& component, const char* json) {
        SpriteContext context;
        ReadFields(*component.Type(), static_cast<void*>(&component), Json::parse(json), context);
    }
    Json Write(Component& component) {
        WriteContext writer;
        Json fields;
        WriteFields(*component.Type(), static_cast<void*>(&component), fields, writer);
        return fields;
    }
};

TEST_F(UiTypesTest, EveryWidgetIsRegisteredUnderItsClassName) {
    for (const char* name : {"Canvas", "RectTransform", "Image", "Label", "StyledLabel", "Button",
                             "ScrollView", "Joystick", "Sprite"}) {
        const TypeInfo* type = TypeRegistry::Global().Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->Name(), name);
        // Sprite is the one entry that must not be a component; the others must be creatable.
        EXPECT_TRUE(std::string(name) == "Sprite" ? !type->IsComponent() : type->CanCreate()) << name;
    }
}

TEST_F(UiTypesTest, SceneFieldsFillTheWidgets) {
    SceneObject& o = MakeCanvas("Canvas");
    auto* image = o.AddComponent<Image>();
    // The colour has three numbers and must come out with alpha 1. The fill amount 1.7 lies above
    // the range and must end as 1.
    Fill(*image,
         R"({"sprite": "icons/key", "color": [0.5, 0.5, 0.5], "fillAmount": 1.7, "raycastTarget": false})");
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name, "key");
    EXPECT_EQ(image->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(image->FillAmount(), 1) << "clamped through the setter";
    EXPECT_FALSE(image->raycastTarget);
    // Writing gives the clamped value, not the 1.7 that was read.
    EXPECT_EQ(Write(*image)["fillAmount"], 1.0);

    auto* label = world.CreateObject("L", &o).AddComponent<StyledLabel>();
    Fill(*label, R"({"text": "[on]", "fontSize": 48, "color": [1, 1, 1, 1]})");
    EXPECT_EQ(label->text, "[on]");
    EXPECT_EQ(label->fontSize, 48);

    auto* rect = world.CreateObject("R", &o).AddComponent<RectTransform>();
    Fill(*rect, R"({"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 120],
                    "anchoredPosition": [0, 10]})");
    // The anchors span the parent's full width, so a sizeDelta.x of 0 gives 1920. Both anchors sit
    // at y 0, so the height is sizeDelta.y, 120, and the bottom edge is at 10.
    EXPECT_EQ(rect->ScreenRect(), (UiRect{{0, 10}, {1920, 120}}));

    auto* canvas = o.GetComponent<Canvas>();
    Fill(*canvas, R"({"sortOrder": 3, "matchWidthOrHeight": 1})");
    EXPECT_EQ(canvas->sortOrder, 3);
}

TEST_F(UiTypesTest, BadFieldValuesAreRefusedNamingTheField) {
    SceneObject& o = MakeCanvas("Canvas");
    auto* image = o.AddComponent<Image>();
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"fillAmount": "full"})", "field \"fillAmount\": expected a number"},
        {R"({"sprite": "icons/none"})", "field \"sprite\": no Sprite asset named \"icons/none\""},
        {R"({"colour": [1, 1, 1]})", "unknown field \"colour\" of Image"},
    };
    for (const auto& c : cases) {
        try {
            Fill(*image, c.json);
            // Reached only when Fill did not throw; the failure is recorded and the loop goes on.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const FieldError& e) {
            // A substring match, so the message may carry more text around the expected part.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // The refused "full" must leave the fill amount as it was.
    EXPECT_EQ(image->FillAmount(), 1);
}

}  // namespace
}  // namespace engine::uitest
