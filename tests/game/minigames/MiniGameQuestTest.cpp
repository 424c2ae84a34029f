// The mini-game quests over the fixture chapters: which step completes each kind, the exit
// door they open, and the chapter moving on in the same call.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "engine/core/SceneObject.h"
#include "game/chapter/GameManager.h"
#include "game/interactables/HoldableObject.h"
#include "game/quests/ConnectQuest.h"
#include "game/quests/RPSQuest.h"
#include "game/quests/WheelQuest.h"

namespace {

using minigame_test::kRpsQuest;
using minigame_test::kWheelQuest;
using minigame_test::MiniGameRun;

// Asks for the base type, so the same helper serves every kind of quest; the index is the number
// in the object's name.
BaseQuest& QuestAt(MiniGameRun& run, int index) {
    return *run.Find("/Quests/Quest " + std::to_string(index)).GetComponent<BaseQuest>();
}

TEST(GameQuests, OnlyStepZeroCompletes) {
    for (int quest : {kRpsQuest, kWheelQuest}) {
        SCOPED_TRACE("quest " + std::to_string(quest));
        MiniGameRun run(quest);
        // The wrong steps go to the same run that then gets step 0, so they must neither complete
        // the quest nor keep it from completing later.
        for (int step : {1, 2, -1, 7}) {
            QuestAt(run, quest).OnDoStep(step);
            EXPECT_EQ(run.CurrentQuest(), quest) << "step " << step;
        }
        QuestAt(run, quest).OnDoStep(0);
        EXPECT_EQ(run.CurrentQuest(), quest + 1);
    }
}

TEST(GameQuests, CompletionOpensTheExitDoorWhereThereIsOne) {
    MiniGameRun run(kRpsQuest);
    EXPECT_EQ(run.ExitDoor().Quest(), &QuestAt(run, kRpsQuest));
    EXPECT_EQ(run.ExitDoor().IndexInQuest(), 0);
    // Far longer than a door needs to open, so a door that had started by itself would show here.
    run.Seconds(1.0f);
    EXPECT_FALSE(run.ExitDoor().IsOpen()) << "the door of the current quest waits";

    QuestAt(run, kRpsQuest).OnDoStep(0);
    EXPECT_EQ(run.CurrentQuest(), kWheelQuest) << "the chapter moves on in the same call";
    // A door counts as open 0.3 s into its opening, not a frame before.
    run.Seconds(0.3f - game_test::kFrameTime);
    EXPECT_FALSE(run.ExitDoor().IsOpen());
    // The two frames cross the 0.3 s mark, from one frame before it to one frame after, which
    // leaves room for rounding in the frame count.
    run.Frames(2);
    EXPECT_TRUE(run.ExitDoor().IsOpen());

    // The wheel quest has no door and still moves the chapter on.
    QuestAt(run, kWheelQuest).OnDoStep(0);
    EXPECT_EQ(run.CurrentQuest(), kWheelQuest + 1);
}

TEST(GameQuests, AnExitDoorOpenedAnotherWayStillLetsTheChapterMoveOn) {
    MiniGameRun run(kRpsQuest);
    // Opens the door without the quest, so completion finds it already open and must still advance
    // the chapter.
    run.ExitDoor().OnInteract();
    run.Seconds(1.0f);
    ASSERT_TRUE(run.ExitDoor().IsOpen());
    QuestAt(run, kRpsQuest).OnDoStep(0);
    EXPECT_EQ(run.CurrentQuest(), kWheelQuest);
}

TEST(GameQuests, ClearedQuestsStartWithTheirDoorOpenAndTheirComputersWon) {
    const struct {
        int current;
        bool rpsCleared;
        // A quest counts as cleared only when its index is below the current one. With the wheel
        // quest current, the computer-won state holds for the RPS game but not yet for the wheel.
        bool wheelCleared;
    } cases[] = {{0, false, false}, {kRpsQuest, false, false}, {kWheelQuest, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("current quest " + std::to_string(c.current));
        MiniGameRun run(c.current);
        EXPECT_EQ(QuestAt(run, kRpsQuest).IsCleared(), c.rpsCleared);
        EXPECT_EQ(run.Rps().IsWon(), c.rpsCleared);
        EXPECT_EQ(run.WheelGame().IsWon(), c.wheelCleared);
        // IsOpen turns true only some time into the opening, so the doors get a second before they
        // are read.
        run.Seconds(1.0f);
        EXPECT_EQ(run.ExitDoor().IsOpen(), c.rpsCleared);
    }
}

// Connect quests: chapter 2 of the fixture, quest 0 with one socket, quest 1 with two.
class ConnectRun : public game_test::GameRun {
  public:
    // The progress names chapter index 1 with chapter 0 cleared, which matches the scene "Chapter
    // 2" loaded below.
    explicit ConnectRun(int currentQuest)
        : GameRun(minigame_test::kContent, {{"PlayerData", game_test::ProgressText(1, currentQuest, {0})}}) {
        Load("_Game/Scenes/Chapter 2");
    }
    // Stands in for the hand reaching a socket by calling the trigger handler directly, then runs
    // a little over a second so the hold can finish. No exit contact follows, so the hold is not
    // interrupted.
    void Hold(const std::string& socket) {
        engine::Contact contact;
        contact.other = &Find("/Blue Hand");
        Find("/Sockets/" + socket).GetComponent<HoldableObject>()->OnTriggerEnter(contact);
        Frames(static_cast<int>(1.0f / game_test::kFrameTime) + 2);
    }
    int Current() const { return GameManager::Instance->CurrentQuest(); }
};

struct ConnectCase {
    const char* situation;
    int currentQuest;
    std::vector<std::string> holds;
    // One entry for each hold, in the same order: the quest that is current once that hold has
    // run.
    std::vector<int> questAfterEachHold;
};

// Found by gtest through the type's namespace, so a failure prints the situation's name instead of
// the raw bytes of the struct.
void PrintTo(const ConnectCase& c, std::ostream* out) {
    *out << c.situation;
}

class ConnectQuests : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(ConnectQuests, CompleteWhenEverySocketIsDone) {
    const ConnectCase& c = GetParam();
    ConnectRun run(c.currentQuest);
    std::vector<int> seen;
    for (const std::string& socket : c.holds) {
        run.Hold(socket);
        seen.push_back(run.Current());
    }
    // Comparing the whole sequence also catches a quest that completes too early. In FromTheStart,
    // First leaves quest 0 current, Single moves on to 1, and Second, joining the First already
    // held, moves on to 2.
    EXPECT_EQ(seen, c.questAfterEachHold);
}

// The situation doubles as the test's name, so each must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Situations, ConnectQuests,
    ::testing::Values(ConnectCase{"OneSocket", 0, {"Single"}, {1}},
                      ConnectCase{"TwoSocketsInOrder", 1, {"First", "Second"}, {1, 2}},
                      ConnectCase{"TwoSocketsReversed", 1, {"Second", "First"}, {1, 2}},
                      ConnectCase{"FromTheStart", 0, {"First", "Single", "Second"}, {0, 1, 2}},
                      // Held while quest 0 is current: quest 1 waits, then completes the moment
                      // it becomes current.
                      ConnectCase{"AheadOfTheCurrentQuest", 0, {"First", "Second", "Single"}, {0, 0, 2}}),
    [](const ::testing::TestParamInfo<ConnectCase>& row) { return std::string(row.param.situation); });

TEST(ConnectQuestFlow, SocketsOfAQuestAheadNeitherSkipTheCurrentQuestNorSaveASkip) {
    ConnectRun run(0);
    run.Hold("First");
    run.Hold("Second");
    EXPECT_EQ(run.Current(), 0) << "only the current quest completes";
    // Gives the door of quest 1 time to open, so that a closed door means it was never told to.
    run.Frames(30);
    EXPECT_FALSE(run.Find("/Door 1").GetComponent<Door>()->IsOpen());
    const std::string saved = run.Runtime().Prefs().GetString("PlayerData");
    // The stored progress must still name quest 0, or a restart would skip a quest that was not
    // played.
    EXPECT_NE(saved.find("\"currentQuest\":0"), std::string::npos) << saved;
}

TEST(ConnectQuestSetUp, AClearedQuestsSocketsAndDoorStartDone) {
    // Starting at quest 1 makes quest 0 a cleared one. Its socket must report done without any
    // hold, while the first socket of the current quest must not.
    ConnectRun run(1);
    EXPECT_TRUE(run.Find("/Sockets/Single").GetComponent<HoldableObject>()->GetState());
    EXPECT_FALSE(run.Find("/Sockets/First").GetComponent<HoldableObject>()->GetState());
    run.Frames(30);
    EXPECT_TRUE(run.Find("/Door 0").GetComponent<Door>()->IsOpen());
    EXPECT_FALSE(run.Find("/Door 1").GetComponent<Door>()->IsOpen());
}

}  // namespace
