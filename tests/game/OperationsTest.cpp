// The public operations the game's components offer are declared, so the driver's `call` and
// the buttons' click lists reach them by name with their argument counts.

#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/core/TypeInfo.h"

namespace {

// Works on the type registry alone, with no runtime or scene, so a failure here points at a
// Reflect declaration and not at content.
TEST(Operations, PublicOperationsAreDeclaredWithTheirArgumentCounts) {
    game_test::RegisterTypes();
    struct Case {
        const char* type;
        const char* operation;
        std::size_t arity;
    };
    // A name listed with two counts, such as SetUp_DefaultState with 3 and 2, stands for two
    // overloads, and each needs its own declaration to pass.
    const Case cases[] = {
        {"PasswordEnterPanel", "SetCurrentPassword", 1},
        {"WheelComputer", "CheckPos", 1},
        {"WheelComputer", "SetUp_DefaultState", 3},
        {"WheelComputer", "SetUp_DefaultState", 2},
        {"WheelComputer", "OnInteract", 0},
        {"RPSComputer", "SetUp_DefaultState", 3},
        {"RPSComputer", "SetUp_DefaultState", 2},
        {"RPSComputer", "OnInteract", 0},
        {"PlayerData", "Get_CurrentPlayerData", 0},
        {"PlayerData", "Set_CurrentPlayerData", 2},
        {"Door", "SetUp_DefaultState", 3},
        {"Door", "SetUp_DefaultState", 2},
        {"Door", "UnlockPasword", 0},
        {"Key", "SetUp_DefaultState", 3},
        {"Key", "SetUp_DefaultState", 2},
        {"Key", "GetPassword", 0},
        {"CollectableObject", "SetUp_DefaultState", 3},
        {"CollectableObject", "SetUp_DefaultState", 2},
        {"CollectableObject", "OnInteract", 0},
        {"HoldableObject", "SetUp_DefaultState", 3},
        {"HoldableObject", "GetState", 0},
        {"MiniGameQuest", "SetUp_DefaultState", 0},
        {"PlayerData", "Get_AllClearedChapter", 0},
        {"HoldableObject", "ToResetState", 0},
        {"HoldableObject", "ToCompletedState", 0},
        {"HandConnector", "ToResetState", 0},
        {"HandConnector", "ToCompletedState", 0},
        {"RPSButton", "Init", 2},
        {"Wheel", "Init", 3},
        {"WheelButton", "Init", 1},
        {"ChapterItemUI", "SetId", 1},
        {"ChapterItemUI", "AddRefer", 1},
        {"MyCharacterController", "SetInputs", 1},
    };
    for (const Case& c : cases) {
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(c.type);
        // An unknown type ends the whole test, because the lookup below would dereference null. A
        // missing operation is only recorded, so one run can report several of them.
        ASSERT_NE(type, nullptr) << c.type;
        // FindOperations yields every overload of the name, and one with the right argument count
        // is enough. Extra overloads do not fail the row.
        bool found = false;
        for (const engine::OperationInfo* operation : type->FindOperations(c.operation))
            found = found || operation->arity == c.arity;
        EXPECT_TRUE(found) << c.type << "." << c.operation << " with " << c.arity << " argument(s)";
    }
}

TEST(Operations, TheDriverCallsTheProgressRecordsReader) {
    // No scene is loaded by the test: the progress record is reachable by its path as soon as the
    // run has booted, already filled from the stored text.
    game_test::GameRun run(game_test::kGameContent, {{"PlayerData", game_test::ProgressText(1, 4, {0})}});
    EXPECT_EQ(run.Drive("call /GameDataManager/PlayerData PlayerData Get_CurrentPlayerData")["result"],
              engine::Json::array({1, 4}));
    // The driver has to turn the words 2 and 0 into two integer arguments, and the reader then
    // returns them as a chapter and quest pair.
    run.Drive("call /GameDataManager/PlayerData PlayerData Set_CurrentPlayerData 2 0");
    EXPECT_EQ(run.Drive("call /GameDataManager/PlayerData PlayerData Get_CurrentPlayerData")["result"],
              engine::Json::array({2, 0}));
    // Moving to another chapter leaves the cleared list as stored, so chapter 0 is still the only
    // entry.
    EXPECT_EQ(run.Drive("call /GameDataManager/PlayerData PlayerData Get_AllClearedChapter")["result"],
              engine::Json::array({0}));
}

}  // namespace
