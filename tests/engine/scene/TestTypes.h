/*
 * Gives the tests a few components and plain records, and registers them under the names used in
 * the fixture files. Each type lists its members in a static Reflect; a member left out of it
 * cannot be reached from a file, a record or a driver command. RegisterTestTypes has to run before
 * anything looks a type up by name: the fixtures without a runtime call it in SetUp, while the
 * runtime receives it through its options.
 */
#pragma once
// Small components and records that the scene, record and driver tests fill from files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine::test {

struct Tint {
    std::string label;
    Color color;
    static void Reflect(TypeBuilder<Tint>& t) { t.Field("label", &Tint::label).Field("color", &Tint::color); }
};

struct Palette {
    std::vector<Tint> tints;
    static void Reflect(TypeBuilder<Palette>& t) { t.Field("tints", &Palette::tints); }
};

struct Widget : Component {
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::string title;
    Vec3 offset;
    std::vector<int> numbers;
    ObjectRef target;
    Ref<Widget> partner;
    Asset<Palette> palette;
    std::vector<std::string> calls;
    // Counts the calls of OnCreate, so a test can see whether and how often a component was woken.
    // It is not reflected, and neither is `calls`, so no file can set them.
    int created = 0;

    void OnCreate() override { ++created; }
    int Add(int a, int b) { return a + b; }
    void Note(std::string text) { calls.push_back(std::move(text)); }
    int Count() const { return count; }

    static void Reflect(TypeBuilder<Widget>& t) {
        t.Field("count", &Widget::count)
            .Field("speed", &Widget::speed)
            .Field("flag", &Widget::flag)
            .Field("title", &Widget::title)
            .Field("offset", &Widget::offset)
            .Field("numbers", &Widget::numbers)
            .Field("target", &Widget::target)
            .Field("partner", &Widget::partner)
            .Field("palette", &Widget::palette)
            .Operation("Add", &Widget::Add)
            .Operation("Note", &Widget::Note)
            .Property("Count", &Widget::Count);
    }
};

// Fields of every width, for the numbers that do and do not fit.
struct Gauge : Component {
    int sortOrder = 7;
    std::uint32_t total = 0;
    std::uint8_t level = 0;
    Vec2 size;
    Vec3 point;
    // Filled by MoveTo alone and not listed in Reflect.
    std::vector<Vec3> moves;

    void MoveTo(Vec3 target) { moves.push_back(target); }

    static void Reflect(TypeBuilder<Gauge>& t) {
        t.Field("sortOrder", &Gauge::sortOrder)
            .Field("total", &Gauge::total)
            .Field("level", &Gauge::level)
            .Field("size", &Gauge::size)
            .Field("point", &Gauge::point)
            .Operation("MoveTo", &Gauge::MoveTo);
    }
};

// A record stored the way the game stores its progress: declaration order, stored fields only.
struct Progress : Component {
    int chapter = 0;
    bool rated = false;
    std::vector<int> cleared;
    std::vector<Tint> items;
    // Reflected without the stored flag: a saved record leaves it out, and reading a record that
    // names it leaves it as it was.
    std::string key = "not stored";
    static void Reflect(TypeBuilder<Progress>& t) {
        using F = FieldInfo;
        // The order of these calls is the order of members in the saved text, so moving one
        // changes the output.
        t.Field("chapter", &Progress::chapter, F::kDesigner | F::kStored)
            .Field("rated", &Progress::rated, F::kDesigner | F::kStored)
            .Field("cleared", &Progress::cleared, F::kDesigner | F::kStored)
            .Field("items", &Progress::items, F::kDesigner | F::kStored)
            .Field("key", &Progress::key);
    }
};

// Runs again for each test in the same process, so registering a type a second time has to be
// harmless.
inline void RegisterTestTypes() {
    Register<Tint>("Tint");
    Register<Palette>("Palette");
    Register<Widget>("Widget");
    Register<Gauge>("Gauge");
    Register<Progress>("Progress");
}

}  // namespace engine::test
