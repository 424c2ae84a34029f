// The chapter 1 and 2 scripts in fixture chapters made of the game's own player and monster
// prefabs and stand-in quests: what a chapter looks like when it starts or resumes at a quest,
// what each transition stages, and after which quests an interstitial comes.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "GameTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/chapter/GameManager.h"
#include "game/monster/Grimble.h"
#include "game/services/AdsManager.h"
#include "tests/support/TempDir.h"

namespace {

using game_test::ProgressText;

const std::filesystem::path& FillContent(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path source = game_test::kGameContent;
    for (const char* folder : {"audio", "assets", "prefabs"})
        fs::create_directory_symlink(source / folder, dir / folder);
    for (const char* file : {"localization.csv", "ads.json"})
        fs::copy_file(source / file, dir / file);
    fs::create_directory_symlink(game_test::kFixtureContent / "chapterscripts", dir / "scenes");
    engine::Json build = {
        {"scenes", engine::Json::array({
                       {{"name", "Boot"}, {"file", "scenes/Boot.json"}},
                       {{"name", "_Game/Scenes/Chapter 1"}, {"file", "scenes/Chapter 1.json"}},
                       {{"name", "_Game/Scenes/Chapter 2"}, {"file", "scenes/Chapter 2.json"}},
                   })}};
    std::ofstream(dir / "build.json") << build.dump(1);
    return dir;
}

// Made once for the test process, and removed when it ends.
const std::filesystem::path& Content() {
    static const test_support::TempDir dir("chapter-scripts");
    static const std::filesystem::path& content = FillContent(dir.Path());
    return content;
}

// A monster's four switches and where it stands.
struct MonsterState {
    bool present = false;
    bool chasing = false;
    bool animated = false;
    bool deadly = false;
    bool operator==(const MonsterState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MonsterState& s) {
    return out << "{present " << s.present << ", chasing " << s.chasing << ", animated " << s.animated
               << ", deadly " << s.deadly << "}";
}

// Boots with an ads manager holding a ready interstitial, then opens `chapter` at `quest`.
class ChapterRun : public game_test::GameRun {
  public:
    ChapterRun(int chapter, int quest)
        : GameRun(Content(), {{"PlayerData", ProgressText(chapter, quest, Cleared(chapter))}}) {
        AdsManager::SetTestModeForTesting(World(), false);
        for (int frame = 0; frame < 500 && !Runtime().Ads().IsInterstitialReady(); ++frame)
            Frames(1);
        EXPECT_TRUE(Runtime().Ads().IsInterstitialReady());
        Load("_Game/Scenes/Chapter " + std::to_string(chapter + 1));
        Frames(1);
    }

    MonsterState Monster(const std::string& path) {
        engine::SceneObject& object = Find(path);
        auto* grimble = object.GetComponent<Grimble>();
        return {object.ActiveSelf(), grimble->Enabled(), grimble->animator->Enabled(),
                grimble->collider->Enabled()};
    }
    bool At(const std::string& monster, const std::string& point) {
        const engine::Vec3 a = Find(monster).Position();
        const engine::Vec3 b = Find(point).Position();
        return std::abs(a.x - b.x) < 0.05f && std::abs(a.z - b.z) < 0.05f;
    }
    // As a designer may leave a monster: placed, but with chase, animation and contact off.
    void SwitchOff(const std::string& path) {
        auto* grimble = Find(path).GetComponent<Grimble>();
        grimble->SetEnabled(false);
        grimble->animator->SetEnabled(false);
        grimble->collider->SetEnabled(false);
    }
    bool HandButton(const char* name) { return Find(std::string("/Player/Touch/") + name).ActiveSelf(); }
    std::string Music() {
        engine::AudioDevice* device = &Runtime().Audio();
        engine::ClipHandle clip =
            device ? device->GetClip(SoundManager::Instance->bgAudioSource->Channel()) : nullptr;
        return clip ? clip->Name() : "";
    }
    bool InterstitialShowing() { return Runtime().Ads().Showing() == engine::AdvertKind::Interstitial; }
    // Dies, watches the revive video to its end and gets back into play.
    void Revive() {
        for (int frame = 0; frame < 500 && !Runtime().Ads().IsRewardedVideoAvailable(); ++frame)
            Frames(1);
        Drive("call /Panels IngamePanelManager ActiveRevivePanel true");
        Drive("call /Panels/Revive RevivePanel Revive");
        ASSERT_EQ(Runtime().Ads().Showing(), engine::AdvertKind::Rewarded);
        ASSERT_TRUE(Runtime().Ads().FinishAdvert());
        Frames(1);  // the close notice arrives
        ASSERT_FALSE(Find("/Panels/Revive").ActiveSelf());
    }
    // Completes the current quest, which makes the next one current.
    void FinishQuest() {
        Drive("call /Quests/Quest " + std::to_string(GameManager::Instance->CurrentQuest()) +
              " ScriptedQuest Finish");
    }

  private:
    static std::vector<int> Cleared(int chapter) {
        std::vector<int> cleared;
        for (int c = 0; c < chapter; ++c)
            cleared.push_back(c);
        return cleared;
    }
};

TEST(Chapter1Script, ResumedChapterStagesTheMonsterByQuestAndHidesTheHands) {
    struct Case {
        int quest;
        MonsterState grimble;
        bool atPoint;
    };
    const MonsterState still{true, false, false, false};
    const MonsterState gone{false, true, true, true};  // switches as the prefab has them
    const MonsterState hunting{true, true, true, true};
    const Case cases[] = {{0, still, false}, {4, still, false}, {5, gone, false},
                          {7, gone, false},  {11, gone, false}, {12, hunting, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "resumed at quest " << c.quest);
        ChapterRun run(0, c.quest);
        EXPECT_EQ(GameManager::Instance->CurrentQuest(), c.quest);
        EXPECT_EQ(run.Monster("/Grimble"), c.grimble);
        EXPECT_EQ(run.At("/Grimble", "/Grimble Point"), c.atPoint);
        EXPECT_FALSE(run.HandButton("Blue Hand"));
        EXPECT_FALSE(run.HandButton("Red Hand"));
        EXPECT_FALSE(run.InterstitialShowing()) << "starting a chapter never shows an advert";

        // The same start over a monster left switched off: the script alone must arm it.
        run.Find("/Grimble").SetActive(true);
        run.SwitchOff("/Grimble");
        run.Drive("call /Chapter Script Chap1Controller OnInitQuest " + std::to_string(c.quest));
        const MonsterState expected = c.grimble.present ? c.grimble : MonsterState{};
        EXPECT_EQ(run.Monster("/Grimble"), expected) << "over a monster left switched off";
        EXPECT_FALSE(run.InterstitialShowing());
    }
}

TEST(Chapter1Script, EachTransitionStagesItsQuestAndTheAdvertQuestsShowOne) {
    struct Case {
        int from;
        bool advert;
        MonsterState grimble;
        bool atPoint;
        std::string music;
        bool looping;  // an effect loop (footsteps or growls) started
    };
    const MonsterState still{true, false, false, false};
    const MonsterState hunting{true, true, true, true};
    const MonsterState gone{false, false, false, false};
    const Case cases[] = {
        {3, true, still, false, "Bg_Normal", false},  // into 4: nothing staged, an advert
        {4, false, gone, false, "Bg_Normal", true},   // into 5: it walks off
        {5, true, gone, false, "Bg_Normal", false},   // into 6: an advert
        {7, true, gone, false, "Bg_Normal", true},    // into 8: footsteps and an advert
        {9, true, gone, false, "Bg_Normal", false},   // into 10: an advert
        {11, false, hunting, true, "Bg_High", true},  // into 12: the hunt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finishing quest " << c.from);
        ChapterRun run(0, c.from);
        SoundManager::PlayMusic(AudioKey::Bg_Normal);  // as the menu left it
        ASSERT_FALSE(SoundManager::Instance->IsLoopingSFX());
        run.SwitchOff("/Grimble");  // the script alone must arm it
        run.FinishQuest();
        EXPECT_EQ(GameManager::Instance->CurrentQuest(), c.from + 1);
        EXPECT_EQ(run.InterstitialShowing(), c.advert);
        EXPECT_EQ(run.Monster("/Grimble"), c.grimble);
        EXPECT_EQ(run.At("/Grimble", "/Grimble Point"), c.atPoint);
        EXPECT_EQ(run.Music(), c.music);
        EXPECT_EQ(SoundManager::Instance->IsLoopingSFX(), c.looping);
    }
}

TEST(Chapter2Script, ResumedChapterGivesTheHandsAndStagesBothMonsters) {
    struct Case {
        int quest;
        bool grimbleAtPoint;
        MonsterState bramble;
        bool brambleAtPoint;
        bool mace;
        std::string music;
    };
    const MonsterState still{true, false, false, false};
    const MonsterState hunting{true, true, true, true};
    const Case cases[] = {
        {0, false, still, false, false, "Bg_Normal"},
        {7, true, still, false, false, "Bg_High"},
        {10, false, hunting, true, false, "Bg_High"},
        {12, false, hunting, true, true, "Bg_High"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "resumed at quest " << c.quest);
        ChapterRun run(1, c.quest);
        EXPECT_TRUE(run.HandButton("Blue Hand"));
        EXPECT_TRUE(run.HandButton("Red Hand"));
        EXPECT_TRUE(run.Find("/Player/Main Camera/Blue Launcher").ActiveSelf());
        EXPECT_TRUE(run.Find("/Player/Main Camera/Red Launcher").ActiveSelf());
        EXPECT_EQ(run.Find("/Player/Main Camera/Red Launcher/Red Hand/Mace Model").ActiveSelf(), c.mace);
        EXPECT_TRUE(run.Monster("/Grimble").present) << "the scene's first monster is left as it was";
        EXPECT_EQ(run.At("/Grimble", "/Grimble Point"), c.grimbleAtPoint);
        EXPECT_EQ(run.Monster("/Bramble"), c.bramble);
        EXPECT_EQ(run.At("/Bramble", "/Bramble Point"), c.brambleAtPoint);
        if (c.music == "Bg_Normal") SoundManager::PlayMusic(AudioKey::Bg_Normal);
        EXPECT_EQ(run.Music(), c.music);
        EXPECT_FALSE(run.InterstitialShowing());

        run.SwitchOff("/Bramble");
        run.Drive("call /Chapter Script Chap2Controller OnInitQuest " + std::to_string(c.quest));
        EXPECT_EQ(run.Monster("/Bramble"), c.bramble) << "over a monster left switched off";
    }
}

TEST(Chapter2Script, EachTransitionStagesItsQuestAndTheAdvertQuestsShowOne) {
    struct Case {
        int from;
        bool advert;
        bool grimblePresent;
        MonsterState bramble;
        bool brambleAtPoint;
        const char* stagedMusic;  // null: the music is left as it was
    };
    const MonsterState still{true, false, false, false};
    const Case cases[] = {
        {1, true, true, still, false, nullptr},                       // into 2: an advert
        {2, false, true, still, false, nullptr},                      // into 3: nothing
        {6, false, true, still, false, "Bg_High"},                    // into 7: the first monster appears
        {7, true, false, still, false, "Bg_Normal"},                  // into 8: it is gone again
        {8, true, true, still, false, nullptr},                       // into 9: an advert
        {9, false, true, {true, true, true, true}, true, "Bg_High"},  // into 10: the second monster hunts
        {12, true, true, {true, true, true, true}, true, nullptr},    // into 13: an advert
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finishing quest " << c.from);
        ChapterRun run(1, c.from);
        // The other piece plays before, so only the script can have chosen what plays after.
        const bool high = c.stagedMusic != nullptr && std::string(c.stagedMusic) == "Bg_High";
        SoundManager::PlayMusic(high ? AudioKey::Bg_Normal : AudioKey::Bg_High);
        const std::string before = run.Music();
        run.FinishQuest();
        EXPECT_EQ(GameManager::Instance->CurrentQuest(), c.from + 1);
        EXPECT_EQ(run.InterstitialShowing(), c.advert);
        EXPECT_EQ(run.Monster("/Grimble").present, c.grimblePresent);
        EXPECT_EQ(run.Monster("/Bramble"), c.bramble);
        EXPECT_EQ(run.At("/Bramble", "/Bramble Point"), c.brambleAtPoint);
        EXPECT_EQ(run.Music(), c.stagedMusic ? std::string(c.stagedMusic) : before);
    }
}

TEST(ChapterScripts, AReviveRestagesTheCurrentQuestAfterTheMonstersWentBackToTheirPosts) {
    struct Case {
        int chapter;
        int quest;
        bool advert;
        const char* grimbleAt;  // null: not present
    };
    const Case cases[] = {
        // The monster's own reset sends it to its post; the hunt's staging then puts it back at
        // its appearance point.
        {0, 12, false, "/Grimble Point"},
        {0, 6, true, nullptr},   // the advert rule of the quest applies again
        {0, 7, false, nullptr},  // not an advert quest
        {1, 0, false, nullptr},  // chapter 2's first quest sends the first monster away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter + 1 << ", quest " << c.quest);
        ChapterRun run(c.chapter, c.quest);
        if (run.Find("/Grimble").ActiveSelf())
            run.Find("/Grimble")
                .GetComponent<Grimble>()
                ->TransportTo({3, 0, 3}, engine::Quat::Euler(0, 0, 0));
        run.Revive();
        EXPECT_EQ(GameManager::Instance->CurrentQuest(), c.quest);
        EXPECT_EQ(run.InterstitialShowing(), c.advert);
        EXPECT_EQ(run.Monster("/Grimble").present, c.grimbleAt != nullptr);
        if (c.grimbleAt != nullptr) {
            EXPECT_TRUE(run.At("/Grimble", c.grimbleAt));
        }
    }
}

}  // namespace
