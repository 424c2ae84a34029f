// The game's types as the build gathers them from their own files: each under the name scene
// files use, the content kinds among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/GameTypes.h"

namespace {

TEST(GameTypes, EveryContentKindIsAComponentAScenePlacesByName) {
    game::RegisterGameTypes();
    const std::vector<std::string> kinds = game::ContentKinds();
    ASSERT_FALSE(kinds.empty());
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
    EXPECT_EQ(std::adjacent_find(kinds.begin(), kinds.end()), kinds.end()) << "a kind listed twice";
    for (const std::string& kind : kinds) {
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(kind);
        ASSERT_NE(type, nullptr) << kind;
        EXPECT_TRUE(type->IsComponent()) << kind;
        EXPECT_TRUE(type->CanCreate()) << kind;
    }
}

// Classes declared in a namespace go by their short names, and base classes a kind derives
// from are registered as themselves, not as kinds.
TEST(GameTypes, NamespacedClassesAndBasesGoByTheNamesScenesUse) {
    game::RegisterGameTypes();
    const std::vector<std::string> kinds = game::ContentKinds();
    for (const char* name : {"SceneLoader", "InputComponent", "InputSystem", "UIScrollToRect", "BaseQuest",
                             "CollectableObject", "HoldableObject", "ItemData", "QuestInfor"}) {
        EXPECT_NE(engine::TypeRegistry::Global().Find(name), nullptr) << name;
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), name), 0) << name;
    }
    for (const char* kind : {"CollectQuest", "EscapeQuest", "Battery", "DeathItem"})
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 1) << kind;
}

}  // namespace
