// Declared fields and operations as the scene loader and the driver see them.
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct BaseThing : Component {
    int health = 3;
    // Ties the name used in JSON to the member it fills.
    static void Reflect(TypeBuilder<BaseThing>& t) { t.Field("health", &BaseThing::health); }
};

struct DerivedThing : BaseThing {
    float speed = 1;
    int Twice(int v) const { return 2 * v; }
    static void Reflect(TypeBuilder<DerivedThing>& t) {
        // Naming the base first puts its fields ahead of the type's own, which is why "health"
        // comes before "speed" in the test.
        t.Base<BaseThing>().Field("speed", &DerivedThing::speed).Operation("Twice", &DerivedThing::Twice);
    }
};

TEST(ReflectionTest, ABaseNeverRegisteredStillLendsItsFieldsInOrder) {
    // BaseThing is never registered by itself, so its field can only come in through the Base
    // call. The reference is used again after the second Register, which has to leave it valid.
    const TypeInfo& type = Register<DerivedThing>("DerivedThing");
    Register<DerivedThing>("DerivedThing");  // again: no duplicated fields
    std::vector<std::string> names;
    for (const FieldInfo* f : type.AllFields())
        names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"health", "speed"}));

    World world;
    world.CreateScene("S", 0);
    DerivedThing* thing = world.CreateObject("t").AddComponent<DerivedThing>();
    NoReferences context;
    ReadFields(type, static_cast<Component*>(thing), Json{{"health", 9}, {"speed", 2.5}}, context);
    EXPECT_EQ(thing->health, 9);
    EXPECT_FLOAT_EQ(thing->speed, 2.5f);
    auto ops = type.FindOperations("Twice");
    // Stops the test here when the count is wrong, since ops[0] is used next.
    ASSERT_EQ(ops.size(), 1u);
    Json result;
    // Arguments come as a JSON array with one entry per parameter, and the answer is written to
    // result: 21 goes in, 42 comes out.
    ops[0]->call(static_cast<Component*>(thing), Json::array({21}), result, context);
    EXPECT_EQ(result, 42);
    // A text cannot be read as the int parameter, so the call is refused with the same error type
    // as a bad field.
    EXPECT_THROW(ops[0]->call(static_cast<Component*>(thing), Json::array({"x"}), result, context),
                 FieldError);
}

struct Animal : Component {
    static void Reflect(TypeBuilder<Animal>&) {}
};
struct Dog : Animal {
    // This link, and not the C++ inheritance alone, is what lets a Dog be found as an Animal.
    static void Reflect(TypeBuilder<Dog>& t) { t.Base<Animal>(); }
};
struct Stone : Component {
    static void Reflect(TypeBuilder<Stone>&) {}
};

// The lookup that scene overrides, click bindings, the driver and the world's searches share.
TEST(ReflectionTest, AComponentIsFoundByItsOwnTypeOrARegisteredBaseFirstInOrder) {
    const TypeInfo& animal = Register<Animal>("Animal");
    const TypeInfo& dog = Register<Dog>("Dog");
    const TypeInfo& stone = Register<Stone>("Stone");
    World world;
    world.CreateScene("S", 0);
    SceneObject& yard = world.CreateObject("yard");
    // Added first, so a search for a dog or an animal has to pass over a component of an unrelated
    // type.
    Stone* rock = yard.AddComponent<Stone>();
    Dog* first = yard.AddComponent<Dog>();
    // A second match. Its pointer is not kept, because the lookups must return the earlier one.
    yard.AddComponent<Dog>();
    SceneObject& empty = world.CreateObject("empty");

    // The rows cover a type's own name, a base type, an unrelated type and an object with nothing
    // to find, which gives null.
    const struct {
        const SceneObject* object;
        const TypeInfo* type;
        const Component* found;
    } cases[] = {
        {&yard, &dog, first}, {&yard, &animal, first}, {&yard, &stone, rock}, {&empty, &dog, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->Name() + " " + c.type->Name());
        EXPECT_EQ(c.object->GetComponent(*c.type), c.found);
    }
    // The search through the world must agree with the lookup on a single object.
    EXPECT_EQ(world.FindFirstOfType(animal, false), first);
}

}  // namespace
}  // namespace engine
