// Buttons run the operations bound in the scene through the type registry, then code
// listeners; bindings that cannot be followed are logged when clicked.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Json.h"
#include "engine/core/Reflection.h"
#include "engine/scene/AssetDb.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

namespace engine::uitest {
namespace {

// Exercises a button's click list from JSON to effect. The fixture registers these components by
// name, LoadClickList puts bindings into the button through its reflected onClick field, and Tap
// or Click makes the button look up target, component and operation and call the method with the
// listed arguments. The component records what reached it, while Errors() gives the lines logged
// since it was last asked. Types must be registered before a click, because bindings know them by
// name alone.
struct ClickCounter : Component {
    int total = 0;
    std::string lastWord;
    // Shows the sequence of calls, which the total cannot. Reset and Fail leave no entry.
    std::vector<std::string> order;

    void Add(int amount) {
        total += amount;
        order.push_back("Add");
    }
    void Say(std::string word, int times) {
        // Appends to what is already there, so "ha" three times gives "hahaha" only when lastWord
        // was empty before.
        for (int i = 0; i < times; ++i)
            lastWord += word;
        order.push_back("Say");
    }
    void Show(Asset<Sprite> picture) {
        // An empty picture still leaves an entry in order, so an empty order means that the
        // operation was not called at all.
        lastWord = picture ? picture->name : "(none)";
        order.push_back("Show");
    }
    void Reset() { total = 0; }
    // Stands for an operation that fails while running: the button has to catch the exception, log
    // its text and go on with the next binding.
    void Fail() { throw NullReferenceError("empty component reference followed"); }

    // The strings are what a binding's "operation" must match. The number and types of the
    // arguments follow from the method pointers, which is how a wrong argument list can be
    // reported.
    static void Reflect(TypeBuilder<ClickCounter>& type) {
        type.Base<Component>()
            .Operation("Add", &ClickCounter::Add)
            .Operation("Say", &ClickCounter::Say)
            .Operation("Show", &ClickCounter::Show)
            .Operation("Reset", &ClickCounter::Reset)
            .Operation("Fail", &ClickCounter::Fail);
    }
};

// Found by its base's name, as a binding to a base class would be.
struct LoudCounter : ClickCounter {
    // Adds no operations of its own, so Add can be found on this type only through its base.
    static void Reflect(TypeBuilder<LoudCounter>& type) { type.Base<ClickCounter>(); }
};

// Resolves the object paths of a click list while it is being loaded. It holds the world by
// reference and lives for one LoadClickList call.
class TestContext : public ReadContext {
  public:
    explicit TestContext(World& world) : world_(world) {}
    SceneObject* ResolveObject(std::string_view path) override { return world_.FindByPath(path); }
    // Never supplies an asset. A list with an asset argument loads all the same, because the
    // argument is read at the click from the world's AssetDb.
    std::shared_ptr<const void> ResolveAsset(std::type_index, std::string_view) override { return nullptr; }

  private:
    World& world_;
};

class ButtonClickListTest : public UiTest {
  protected:
    ButtonClickListTest() : canvas(MakeCanvas("Canvas")), menu(world.CreateObject("Menu", &canvas)) {
        Register<ClickCounter>("ClickCounter");
        Register<LoudCounter>("LoudCounter");
        counter = menu.AddComponent<ClickCounter>();
        SceneObject& o = MakeImage("Play", canvas, {0, 0}, {200, 100});
        button = o.AddComponent<Button>();
    }

    // Fills the click list the way the scene loader does: through the registered field.
    void LoadClickList(const char* json) {
        // Gets the field by name from the registry, so a renamed or unregistered onClick fails
        // here instead of leaving the list empty.
        const FieldInfo* field = TypeRegistry::Global().Of<Button>().FindField("onClick");
        ASSERT_NE(field, nullptr);
        TestContext context(world);
        // stage returns a function, and the trailing call runs it to put the list in place. A
        // refused list leaves as a FieldError, which the malformed list test catches.
        field->stage(static_cast<Component*>(button), Json::parse(json), context)();
    }

    // Presses and releases at the centre of the 200 by 100 image, then runs a frame before the
    // caller looks at the results.
    void Tap() {
        Down({100, 50});
        Up({100, 50});
        Frame();
    }

    // Keep canvas ahead of menu: members are initialised in the order of declaration, and menu is
    // created as a child of canvas.
    SceneObject& canvas;
    SceneObject& menu;
    ClickCounter* counter = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonClickListTest, ATapCallsTheBoundOperationsInOrderWithTheirArguments) {
    LoadClickList(R"([
        {"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Add", "args": [2]},
        {"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Say", "args": ["ha", 3]},
        {"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Add", "args": [5]}
    ])");
    Tap();
    // 2 from the first binding and 5 from the third; the list names Add twice and both entries
    // count.
    EXPECT_EQ(counter->total, 7);
    EXPECT_EQ(counter->lastWord, "hahaha");
    EXPECT_EQ(counter->order, (std::vector<std::string>{"Add", "Say", "Add"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ButtonClickListTest, AnAssetArgumentComesFromTheWorldsAssetsAndIsMissingWithoutThem) {
    LoadClickList(R"([
        {"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Show", "args": ["sprites/Star"]}
    ])");
    Tap();
    EXPECT_TRUE(counter->order.empty()) << "no asset database: the argument cannot be read";
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no Sprite asset named \"sprites/Star\""), std::string::npos) << errors[0];

    AssetDb assets(CLASPRIG_FIXTURES_DIR "/content");
    world.Provide(assets);
    // The list is not loaded again. That this tap succeeds shows that the argument is looked up
    // anew at the click.
    Tap();
    EXPECT_EQ(counter->lastWord, "Star");
    EXPECT_TRUE(Errors().empty());
    // The database is a local of this test while the world belongs to the fixture, so it is taken
    // out before it is destroyed.
    world.Withdraw<AssetDb>();
}

TEST_F(ButtonClickListTest, ABindingToABaseTypeFindsTheDerivedComponent) {
    SceneObject& other = world.CreateObject("Loud", &canvas);
    auto* loud = other.AddComponent<LoudCounter>();
    LoadClickList(
        R"([{"target": "/Canvas/Loud", "component": "ClickCounter", "operation": "Add", "args": [4]}])");
    Tap();
    // Checked on the derived component: the path picks the object, and the base name then matches
    // the component on it.
    EXPECT_EQ(loud->total, 4);
}

TEST_F(ButtonClickListTest, BindingsThatCannotBeFollowedAreLoggedWhenClickedAndTheRestStillRun) {
    // An object that exists but carries no ClickCounter, to tell a missing component from a
    // missing target.
    world.CreateObject("Empty", &canvas);
    const struct {
        const char* binding;
        const char* error;  // a part of the error line
    } cases[] = {
        {R"({"target": "/Nowhere", "component": "ClickCounter", "operation": "Add", "args": [1]})",
         "Button /Canvas/Play: click target /Nowhere of ClickCounter.Add is missing"},
        {R"({"target": null, "component": "ClickCounter", "operation": "Add", "args": [1]})",
         "click target (none) of ClickCounter.Add is missing"},
        {R"({"target": "/Canvas/Menu", "component": "NoSuchType", "operation": "Add", "args": [1]})",
         "click target /Canvas/Menu names unknown component type NoSuchType"},
        {R"({"target": "/Canvas/Empty", "component": "ClickCounter", "operation": "Add", "args": [1]})",
         "click target /Canvas/Empty has no ClickCounter"},
        {R"({"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Subtract", "args": [1]})",
         "ClickCounter has no operation Subtract"},
        {R"({"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Add"})",
         "ClickCounter.Add takes 1 argument(s), the click list gives 0"},
        {R"({"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Add", "args": ["two"]})",
         "ClickCounter.Add on /Canvas/Menu failed: argument 1: expected an integer"},
        {R"({"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Fail", "args": []})",
         "ClickCounter.Fail on /Canvas/Menu failed: empty component reference followed"},
    };
    for (const auto& c : cases) {
        // The broken binding comes first and a good Add of 1 second, so stopping at the first
        // error would leave the total at 0.
        std::string list = std::string("[") + c.binding +
                           R"(, {"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Add",
                                 "args": [1]}])";
        LoadClickList(list.c_str());
        // The counter is shared by all rows; without the reset the second row would already see 2.
        counter->total = 0;
        Tap();
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << c.binding;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(counter->total, 1) << "the binding after the broken one still ran: " << c.binding;
    }
}

TEST_F(ButtonClickListTest, ATargetDestroyedAfterLoadingIsReportedByItsPath) {
    LoadClickList(
        R"([{"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Add", "args": [1]}])");
    world.Destroy(menu);
    Frame();
    Tap();
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The binding still knows the path as text although the object it named is gone.
    EXPECT_NE(errors[0].find("click target /Canvas/Menu of ClickCounter.Add is missing"), std::string::npos);
}

TEST_F(ButtonClickListTest, MalformedClickListsAreRefusedWithAReason) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"([3])", "item 0: expected a click binding object"},
        {R"([{"target": "/Canvas/Menu", "component": "ClickCounter"}])",
         "click binding has no \"operation\""},
        {R"([{"target": "/Canvas/Menu", "operation": "Add"}])", "click binding has no \"component\""},
        {R"([{"target": 5, "component": "ClickCounter", "operation": "Add"}])",
         "\"target\" must be an object path"},
        {R"([{"component": "ClickCounter", "operation": "Add", "args": 1}])", "\"args\" must be a list"},
        {R"([{"component": "ClickCounter", "operation": "Add", "when": "now"}])",
         "unknown member \"when\" of a click binding"},
    };
    for (const auto& c : cases) {
        // Gives each row one good binding to lose. It has no "args", which is allowed for an
        // operation without parameters.
        LoadClickList(R"([{"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Reset"}])");
        try {
            LoadClickList(c.json);
            // Reached only when loading did not throw; an exception of another type than
            // FieldError fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_EQ(button->onClick.size(), 1u) << "a refused list leaves the old one: " << c.json;
    }
}

TEST_F(ButtonClickListTest, TheClickListWritesBackAsTheSceneWroteIt) {
    LoadClickList(
        R"([{"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Add", "args": [2]}])");
    const FieldInfo* field = TypeRegistry::Global().Of<Button>().FindField("onClick");
    auto written = [&] {
        WriteContext writer;
        Json list;
        field->write(static_cast<Component*>(button), list, writer);
        return list;
    };
    // Compares the exact text, so the order of the members matters too: target, component,
    // operation, args.
    EXPECT_EQ(written().dump(),
              R"([{"target":"/Canvas/Menu","component":"ClickCounter","operation":"Add","args":[2]}])");
    world.Destroy(menu);
    Frame();
    // Once the target is destroyed the list writes null for it, while the error message for a
    // click still names the old path.
    EXPECT_EQ(written()[0]["target"], nullptr);
}

TEST_F(ButtonClickListTest, CodeListenersRunAfterTheClickListAndCanBeRemoved) {
    LoadClickList(
        R"([{"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Add", "args": [1]}])");
    std::vector<std::string> heard;
    // Reads the total while it runs: hearing 1 on the first tap proves that the click list had
    // already been called.
    button->AddListener([&] { heard.push_back("first saw total " + std::to_string(counter->total)); });
    ListenerId broken = button->AddListener([] { throw std::runtime_error("listener broke"); });
    ListenerId last = button->AddListener([&] { heard.push_back("last"); });
    Tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"first saw total 1", "last"}));
    // The exception of the second listener becomes one logged error and does not keep the last one
    // from running.
    EXPECT_EQ(Errors().size(), 1u);

    button->RemoveListener(broken);
    button->RemoveListener(last);
    heard.clear();
    Tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"first saw total 2"}));
    EXPECT_TRUE(Errors().empty());

    button->RemoveAllListeners();
    heard.clear();
    button->Click();
    EXPECT_TRUE(heard.empty());
    // Three clicks reached the bound Add, the last one by a direct call to Click without pointer
    // input.
    EXPECT_EQ(counter->total, 3) << "the click list stays";
}

TEST_F(ButtonClickListTest, ClickFromCodeDoesNothingWhileTheButtonCannotBeUsed) {
    LoadClickList(
        R"([{"target": "/Canvas/Menu", "component": "ClickCounter", "operation": "Add", "args": [1]}])");
    // Each obstacle is lifted before the next is set, so every Click is held back by one cause
    // alone: not interactable, then disabled, then an inactive object.
    button->interactable = false;
    button->Click();
    button->interactable = true;
    button->SetEnabled(false);
    button->Click();
    button->SetEnabled(true);
    button->Object().SetActive(false);
    button->Click();
    EXPECT_EQ(counter->total, 0);
    button->Object().SetActive(true);
    // Shows that the earlier zero came from the obstacles and not from a broken binding; a click
    // from code also acts at once, without a frame.
    button->Click();
    EXPECT_EQ(counter->total, 1);
}

}  // namespace
}  // namespace engine::uitest
