// The play state's hash against each thing it claims to cover: every one of them, changed by
// as little as it counts, changes the hash and names the part that changed; what it rounds
// away does not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/drive/StateHash.h"
#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {

// A scene with a door under a hall, and a store with a text and a number.
struct Play {
    World world;
    PrefStore store{std::string(PrefStore::kInMemory)};
    // Both pointers refer to objects that belong to world, so they must not be used once it is
    // gone.
    SceneObject* hall = nullptr;
    SceneObject* door = nullptr;

    Play() {
        world.SetActiveScene(world.CreateScene("Depot", 0));
        hall = &world.CreateObject("Hall");
        door = &world.CreateObject("Door", hall);
        door->SetLocalPosition({1, 0, 2});
        // The starting turn leaves both y and w non-zero, so the case that negates the quaternion
        // really changes stored numbers.
        door->SetLocalRotation(Quat::Euler(0, 30, 0));
        store.SetString("PlayerData", R"({"currentQuest":3})");
        store.SetInt("Shadows", 1);
    }
};

struct Change {
    const char* what;
    std::function<void(Play&)> apply;
    const char* part;  // the part whose digest changes, or "" when the hash must stay
};

TEST(StateHash, EachThingItCoversChangesItAndWhatItRoundsAwayDoesNot) {
    // Parts are looked up in the state after the change, so a renamed door is expected under its
    // new path, /Hall/Gate. The kind case stores the text "1" where the number 1 was: the value
    // reads the same and only its type differs.
    const Change changes[] = {
        {"the active scene", [](Play& p) { p.world.SetActiveScene(p.world.CreateScene("Tunnels", 1)); },
         "scene"},
        {"an object's name", [](Play& p) { p.door->SetName("Gate"); }, "/Hall/Gate"},
        {"an object's active flag", [](Play& p) { p.door->SetActive(false); }, "/Hall/Door"},
        {"a position by a millimetre, x",
         [](Play& p) {
             p.door->SetLocalPosition({1.001f, 0, 2});
         },
         "/Hall/Door"},
        {"a position by a millimetre, y",
         [](Play& p) {
             p.door->SetLocalPosition({1, 0.001f, 2});
         },
         "/Hall/Door"},
        {"a position by a millimetre, z",
         [](Play& p) {
             p.door->SetLocalPosition({1, 0, 2.001f});
         },
         "/Hall/Door"},
        {"a turn about x", [](Play& p) { p.door->SetLocalRotation(Quat::Euler(1, 0, 0)); }, "/Hall/Door"},
        {"a turn about y", [](Play& p) { p.door->SetLocalRotation(Quat::Euler(0, 1, 0)); }, "/Hall/Door"},
        {"a turn about z", [](Play& p) { p.door->SetLocalRotation(Quat::Euler(0, 0, 1)); }, "/Hall/Door"},
        {"a parent's pose",
         [](Play& p) {
             p.hall->SetLocalPosition({0, 0.5f, 0});
         },
         "/Hall"},
        {"a stored text", [](Play& p) { p.store.SetString("PlayerData", R"({"currentQuest":4})"); },
         "store PlayerData"},
        {"a stored number", [](Play& p) { p.store.SetInt("Shadows", 0); }, "store Shadows"},
        {"a stored entry's kind", [](Play& p) { p.store.SetString("Shadows", "1"); }, "store Shadows"},
        {"a new stored entry", [](Play& p) { p.store.SetInt("Brightness", 100); }, "store Brightness"},
        {"a position by a tenth of a millimetre",
         [](Play& p) {
             // This is 0.0001 from the starting x of 1, a tenth of the 0.001 step that must change
             // the hash above, so both values have to round to the same number.
             p.door->SetLocalPosition({1.0001f, 0, 2});
         },
         ""},
        {"the same turn written as -q",
         [](Play& p) {
             // A quaternion and its negation describe the same rotation, so the capture must bring
             // both to one form before hashing.
             const Quat q = p.door->LocalRotation();
             p.door->SetLocalRotation(Quat{-q.x, -q.y, -q.z, -q.w});
         },
         ""},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // A new Play for each case keeps one change from leaking into the next.
        Play play;
        const PlayState before = CapturePlayState(play.world, play.store);
        c.apply(play);
        const PlayState after = CapturePlayState(play.world, play.store);
        if (*c.part == '\0') {
            EXPECT_EQ(after.hash, before.hash);
            // Comparing the parts as well catches a digest that moved even if the total hash
            // stayed equal.
            EXPECT_EQ(after.parts, before.parts);
            continue;
        }
        EXPECT_NE(after.hash, before.hash);
        bool named = false;
        // Only the named part is checked; other parts may change as well.
        for (const StatePart& part : after.parts) {
            if (part.name != c.part) continue;
            named = true;
            bool same = false;
            // The part is compared with every old one, not with the one at the same position,
            // because a new entry can shift the order. For a renamed or new part no old one
            // matches, so finding its name is the real test.
            for (const StatePart& old : before.parts)
                same |= old == part;
            EXPECT_FALSE(same) << c.part << " kept its digest";
        }
        // Without this check, a wrong part name would let the loop above pass without comparing
        // anything.
        EXPECT_TRUE(named) << "no part named " << c.part;
    }
}

}  // namespace
}  // namespace engine
