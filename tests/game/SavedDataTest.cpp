// The saved records on the preference store: the texts as stored, loading of missing, broken
// and partial texts, and which operations write.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/RecordSerializer.h"
#include "engine/render/SceneView.h"
#include "engine/render/window/LookSettings.h"
#include "game/data/GameDataManager.h"
#include "tests/support/TempDir.h"

namespace {

using game_test::StoreWrites;

// Compared byte for byte with the store, so the order of the members and the lack of spaces are
// part of what is tested.
const std::string kDefaultProgress =
    R"({"currentChapter":0,"currentQuest":0,"isRatedGame":false,"playTimes":0,"chapCleared":[],"itemCollected":[]})";
// The first three flags are on here, but a record built without these defaults has them off: the
// partial settings text below loads them as false.
const std::string kDefaultSettings =
    R"({"isBGMusicAllowed":true,"isSFXAllowed":true,"isVibrateAllowed":true,"isReview":false,"isCaptionsOn":false,"isColourSymbolsOn":false,"language":""})";

// Gives each test an empty in-memory store and a world with an active scene. The manager is not
// made here, so a test can first put texts in the store or attach a write recorder, then call
// StartManager to have the records loaded.
class SavedData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::log::SetEchoToStderr(false);
        game_test::RegisterTypes();
    }
    void SetUp() override {
        // The store has to be a service of the world before StartManager runs, as the records are
        // read while the manager is being added.
        world.Provide(store);
        world.SetActiveScene(world.CreateScene("Boot", 0));
        // Drops lines left by earlier tests and by set-up, so the error counts below start from
        // nothing.
        engine::log::TakeLines();
    }

    // Loading is finished when AddComponent returns; the tests read the records and the store
    // straight after it without stepping a frame. The world owns the component, so the reference
    // lasts no longer than the world.
    GameDataManager& StartManager() {
        GameDataManager* manager = world.CreateObject("GameDataManager").AddComponent<GameDataManager>();
        return *manager;
    }

    // Declared before the world so that it is destroyed after it: the world holds this store as a
    // service.
    engine::PrefStore store{std::string(engine::PrefStore::kInMemory)};
    engine::World world;
};

// With nothing stored, loading writes the defaults of both records but leaves the first-login key
// absent. That key appears only once SetFirstTimePlay is called.
TEST_F(SavedData, FirstRunStoresBothDefaultTextsByteForByteAndNoFirstLoginMarker) {
    // Attached before the manager exists, as the default texts are written during its creation.
    StoreWrites writes(world, store);
    GameDataManager& manager = StartManager();

    EXPECT_EQ(store.GetString("PlayerData"), kDefaultProgress);
    EXPECT_EQ(store.GetString("PlayerSetting"), kDefaultSettings);
    EXPECT_FALSE(store.HasKey("PlayerFirstLogin"));
    EXPECT_TRUE(manager.CheckFirstTimePlay());
    // One write each: the defaults, then they are only read back.
    EXPECT_EQ(writes.Take(), (std::vector<StoreWrites::Write>{{"PlayerData", kDefaultProgress},
                                                              {"PlayerSetting", kDefaultSettings}}));
    // A missing text is the normal first run and logs no error, unlike the broken texts further
    // down.
    EXPECT_TRUE(game_test::TakeLog(engine::log::Level::Error).empty());

    // The records hang under the manager, named after their keys, and go wherever it goes.
    EXPECT_EQ(manager.playerData->Object().Path(), "/GameDataManager/PlayerData");
    EXPECT_EQ(manager.settingData->Object().Path(), "/GameDataManager/PlayerSetting");
    // A persistent scene is kept when another scene loads, so the records outlive the change from
    // one chapter to the next.
    EXPECT_TRUE(manager.playerData->Object().GetScene()->IsPersistent());

    manager.SetFirstTimePlay();
    EXPECT_FALSE(manager.CheckFirstTimePlay());
    EXPECT_EQ(store.Get("PlayerFirstLogin")->kind, engine::PrefKind::Int);
    EXPECT_EQ(store.GetInt("PlayerFirstLogin"), 1);
}

// The check goes by the presence of the key, not its number: a stored 0 still means the game was
// played.
TEST_F(SavedData, AnyValueOfTheFirstLoginMarkerCountsAsPlayed) {
    store.SetInt("PlayerFirstLogin", 0);
    EXPECT_FALSE(StartManager().CheckFirstTimePlay());
}

// One stored text and what loading makes of it, both in the record and in the store.
struct LoadCase {
    const char* name;
    std::string key;
    std::string stored;
    std::string loaded;  // the record as it stands after loading
    // Equals the stored text when it loads, even if it lacks members, and the default text when
    // loading fails.
    std::string storedAfter;
    // True where the text is refused, which must log exactly two errors.
    bool logsFailure;
};

void PrintTo(const LoadCase& row, std::ostream* out) {
    *out << row.name;
}

// Joins the fixture's store and world with a row of the table; it needs both bases because the
// fixture itself takes no parameter.
class RecordLoading : public SavedData, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RecordLoading, LoadsOrFallsBackToDefaults) {
    const LoadCase& c = GetParam();
    // Must come before StartManager, since the record is read only as the manager is created.
    store.SetString(c.key, c.stored);
    GameDataManager& manager = StartManager();

    // The record is turned back into text so that one string comparison covers its serialized
    // members, including those the stored text left out.
    const std::string loaded = c.key == "PlayerData" ? engine::records::ToJson(*manager.playerData)
                                                     : engine::records::ToJson(*manager.settingData);
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(store.GetString(c.key), c.storedAfter);

    std::vector<std::string> errors = game_test::TakeLog(engine::log::Level::Error);
    if (c.logsFailure) {
        // ASSERT rather than EXPECT, because the lines below index both entries.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("preference store"), std::string::npos) << errors[0];
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the prefix.
        EXPECT_EQ(errors[1].rfind("Error : ", 0), 0u) << errors[1];
        // Some reason has to follow the prefix; its wording is left open.
        EXPECT_GT(errors[1].size(), std::string("Error : ").size());
    } else {
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// A bad member spoils the whole text, not just itself: in ProgressWrongMemberType the valid
// currentQuest of 5 is lost too and the record falls back to 0. Missing or unknown members are no
// failure, so those rows keep the stored text and log nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordLoading,
    ::testing::Values(
        LoadCase{
            "ProgressRoundTrip", "PlayerData",
            R"({"currentChapter":1,"currentQuest":4,"isRatedGame":true,"playTimes":7,"chapCleared":[0],"itemCollected":[{"id":2,"count":3}]})",
            R"({"currentChapter":1,"currentQuest":4,"isRatedGame":true,"playTimes":7,"chapCleared":[0],"itemCollected":[{"id":2,"count":3}]})",
            R"({"currentChapter":1,"currentQuest":4,"isRatedGame":true,"playTimes":7,"chapCleared":[0],"itemCollected":[{"id":2,"count":3}]})",
            false},
        // Members the text lacks keep their construction values; unknown ones are skipped;
        // the text itself is left as it was.
        LoadCase{
            "ProgressPartial", "PlayerData", R"({"currentQuest":3,"future":{"x":1}})",
            R"({"currentChapter":0,"currentQuest":3,"isRatedGame":false,"playTimes":0,"chapCleared":[],"itemCollected":[]})",
            R"({"currentQuest":3,"future":{"x":1}})", false},
        LoadCase{
            "SettingsPartialKeepsConstructionValues", "PlayerSetting", R"({"isReview":true})",
            R"({"isBGMusicAllowed":false,"isSFXAllowed":false,"isVibrateAllowed":false,"isReview":true,"isCaptionsOn":false,"isColourSymbolsOn":false,"language":""})",
            R"({"isReview":true})", false},
        // A text stored before captions, colour symbols and the language existed: every member
        // it has keeps its value, the new ones start off (and the system's language), and the
        // text is not rewritten.
        LoadCase{
            "SettingsOlderTextKeepsEveryMember", "PlayerSetting",
            R"({"isBGMusicAllowed":false,"isSFXAllowed":true,"isVibrateAllowed":false,"isReview":true})",
            R"({"isBGMusicAllowed":false,"isSFXAllowed":true,"isVibrateAllowed":false,"isReview":true,"isCaptionsOn":false,"isColourSymbolsOn":false,"language":""})",
            R"({"isBGMusicAllowed":false,"isSFXAllowed":true,"isVibrateAllowed":false,"isReview":true})",
            false},
        LoadCase{"ProgressBadSyntax", "PlayerData", R"({"currentChapter":1,)", kDefaultProgress,
                 kDefaultProgress, true},
        LoadCase{"ProgressWrongMemberType", "PlayerData", R"({"currentChapter":"two","currentQuest":5})",
                 kDefaultProgress, kDefaultProgress, true},
        LoadCase{"ProgressBadListEntry", "PlayerData", R"({"currentQuest":2,"itemCollected":[{"id":"x"}]})",
                 kDefaultProgress, kDefaultProgress, true},
        LoadCase{"SettingsNotAnObject", "PlayerSetting", "[true,true]", kDefaultSettings, kDefaultSettings,
                 true},
        LoadCase{"SettingsWrongMemberType", "PlayerSetting", R"({"isSFXAllowed":0})", kDefaultSettings,
                 kDefaultSettings, true}),
    [](const ::testing::TestParamInfo<LoadCase>& row) { return std::string(row.param.name); });

// The key exists but holds an integer, so there is no text to load; the default text replaces the
// number.
TEST_F(SavedData, ProgressStoredAsANumberIsTreatedAsMissing) {
    store.SetInt("PlayerData", 5);
    StartManager();
    EXPECT_EQ(store.GetString("PlayerData"), kDefaultProgress);
}

TEST_F(SavedData, ACountOfTenTakesNoMore) {
    // Each row lists the quantities collected in turn and the count expected after each. The cap
    // is tested before adding: in the last row 5 + 4 gives 9, which is under 10, so 2 more are
    // still added and give 11.
    const struct {
        std::vector<int> quantities;
        std::vector<int> counts;  // after each call
    } cases[] = {
        {{9, 1, 1}, {9, 10, 10}},  // exactly 10 is full
        {{10, 1}, {10, 10}},
        {{9, 3, 3}, {9, 12, 12}},  // 9 is not full yet: the sum is not trimmed
        {{5, 4, 2}, {5, 9, 11}},
    };
    PlayerData& progress = *StartManager().playerData;
    for (const auto& c : cases) {
        // Each case collects its own item id.
        const int id = static_cast<int>(progress.itemCollected.size());
        std::vector<int> counts;
        for (int quantity : c.quantities) {
            progress.CollectItem(id, quantity);
            counts.push_back(progress.itemCollected.back().count);
        }
        EXPECT_EQ(counts, c.counts) << "item " << id;
    }
}

// Five calls of 3 give 3, 6, 9 and 12, and the fifth adds nothing because 12 is already at or
// above 10. That blocked call still writes the record and logs a line, hence five of each.
TEST_F(SavedData, CollectItemAddsUntilTheCapIsReachedAndWritesEveryTime) {
    GameDataManager& manager = StartManager();
    PlayerData& progress = *manager.playerData;
    StoreWrites writes(world, store);
    // Clears what start-up logged so that only the lines of the CollectItem calls are counted.
    engine::log::TakeLines();

    std::vector<int> counts;
    for (int call = 0; call < 5; ++call) {
        progress.CollectItem(4, 3);
        counts.push_back(progress.itemCollected.front().count);
    }
    // The cap blocks additions to a full count only: 9 + 3 passes it.
    EXPECT_EQ(counts, (std::vector<int>{3, 6, 9, 12, 12}));
    auto written = writes.Take();
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(
        written.back().text,
        R"({"currentChapter":0,"currentQuest":0,"isRatedGame":false,"playTimes":0,"chapCleared":[],"itemCollected":[{"id":4,"count":12}]})");
    // The blocked fifth call logs its line as well.
    EXPECT_EQ(game_test::TakeLog(engine::log::Level::Info).size(), 5u);

    // New ids join at the end, whatever their first quantity.
    progress.CollectItem(1, 25);
    // Item 4 stands at 12 and takes no more, yet this call writes too, making two writes with the
    // one before.
    progress.CollectItem(4, 1);
    ASSERT_EQ(progress.itemCollected.size(), 2u);
    EXPECT_EQ(progress.itemCollected[1].id, 1);
    EXPECT_EQ(progress.itemCollected[1].count, 25);
    EXPECT_EQ(progress.itemCollected[0].count, 12);
    EXPECT_EQ(writes.Take().size(), 2u);
}

// Clearing 2, then 0, then 2 again leaves the list 2, then 0 and 2, then unchanged. The repeat
// writes nothing, so only two writes are expected although there were three calls.
TEST_F(SavedData, ChapterClearedKeepsAnAscendingSetAndWritesOnlyNews) {
    PlayerData& progress = *StartManager().playerData;
    StoreWrites writes(world, store);
    progress.Set_ChapterCleared(2);
    progress.Set_ChapterCleared(0);
    progress.Set_ChapterCleared(2);
    EXPECT_EQ(progress.Get_AllClearedChapter(), (std::vector<std::int32_t>{0, 2}));
    auto written = writes.Take();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].text, game_test::ProgressText(0, 0, {2}));
    EXPECT_EQ(written[1].text, game_test::ProgressText(0, 0, {0, 2}));
}

// Game B read the progress, game A (another process on the same store) won chapter 1, then B
// finishes a quest and writes its whole record: the win stays, and B's record learns it.
TEST_F(SavedData, AChapterAnotherGameWonStaysWonWhenThisGameWritesItsRecord) {
    GameDataManager& manager = StartManager();
    PlayerData& progress = *manager.playerData;
    // Written straight to the store, past the record, as another process would do it. The record
    // in memory still has no cleared chapter and a play count of 0.
    store.SetString(
        "PlayerData",
        R"({"currentChapter":1,"currentQuest":0,"isRatedGame":false,"playTimes":2,"chapCleared":[0],"itemCollected":[]})");

    // The write merges with the stored text: chapter 0 and quest 3 come from this game, the
    // cleared chapter comes from the store, and the play count is the larger of 0 and 2.
    progress.Set_CurrentPlayerData(0, 3);

    EXPECT_EQ(
        store.GetString("PlayerData"),
        R"({"currentChapter":0,"currentQuest":3,"isRatedGame":false,"playTimes":2,"chapCleared":[0],"itemCollected":[]})");
    // The merge result is also taken back into memory; otherwise the record would differ from the
    // text it has just stored.
    EXPECT_EQ(progress.chapCleared, std::vector<std::int32_t>{0});
    EXPECT_EQ(progress.Get_CurrentPlayerData(), std::make_pair(0, 3));
}

// These two setters change memory only. A caller that needs the values kept must follow them with
// an operation that writes, as the last step here does.
TEST_F(SavedData, PlayCountAndRatingChangeWithoutWriting) {
    PlayerData& progress = *StartManager().playerData;
    StoreWrites writes(world, store);
    progress.InCreasePlayTimes();
    progress.MarkRatedGame();
    EXPECT_TRUE(writes.Take().empty());
    EXPECT_EQ(store.GetString("PlayerData"), kDefaultProgress);
    // The count rides along with the next write.
    progress.Set_CurrentPlayerData(1, 2);
    EXPECT_EQ(
        store.GetString("PlayerData"),
        R"({"currentChapter":1,"currentQuest":2,"isRatedGame":true,"playTimes":1,"chapCleared":[],"itemCollected":[]})");
}

// A type outside the known ones reads as true, and setting it leaves every stored flag alone but
// still writes the record.
TEST_F(SavedData, SettingFlagsByTypeAndUnknownTypes) {
    SettingData& settings = *StartManager().settingData;
    StoreWrites writes(world, store);
    settings.Set_SettingData(SettingType::SFXSound, false);
    settings.Set_SettingData(SettingType::Review, true);
    EXPECT_TRUE(settings.Get_SettingData(SettingType::BGMusic));
    EXPECT_FALSE(settings.Get_SettingData(SettingType::SFXSound));
    EXPECT_TRUE(settings.Get_SettingData(SettingType::Vibrate));
    EXPECT_TRUE(settings.Get_SettingData(SettingType::Review));
    const SettingType unknown = static_cast<SettingType>(7);
    settings.Set_SettingData(SettingType::BGMusic, false);
    EXPECT_TRUE(settings.Get_SettingData(unknown));
    settings.Set_SettingData(unknown, false);  // changes nothing, still writes
    auto written = writes.Take();
    ASSERT_EQ(written.size(), 4u);
    // The third write is the BGMusic change and the fourth the unknown type, so equal texts show
    // that the unknown type altered nothing.
    EXPECT_EQ(written[3].text, written[2].text);
    EXPECT_EQ(
        written[3].text,
        R"({"isBGMusicAllowed":false,"isSFXAllowed":false,"isVibrateAllowed":true,"isReview":true,"isCaptionsOn":false,"isColourSymbolsOn":false,"language":""})");
}

// Two runs of the game on one store file: what the first chose, the second starts with.
TEST(SavedSettings, ChosenSettingsComeBackInTheNextRunFromTheStoreFile) {
    game_test::RegisterTypes();
    const test_support::TempDir dir("settings-across-runs");
    const std::filesystem::path file = dir / "settings.db";
    // The returned settings belong to the world passed in, and that world uses the store passed
    // in, so the caller has to keep both alive while it uses the reference.
    auto startOn = [](engine::PrefStore& store, engine::World& world) -> SettingData& {
        world.Provide(store);
        world.SetActiveScene(world.CreateScene("Boot", 0));
        return *world.CreateObject("GameDataManager").AddComponent<GameDataManager>()->settingData;
    };
    {
        // The inner scope ends the first run: its world and then its store are destroyed before
        // the second run opens the same file, so the values can only come from that file.
        engine::PrefStore store(file);
        engine::World world;
        SettingData& settings = startOn(store, world);
        settings.Set_SettingData(SettingType::BGMusic, false);
        settings.SetCaptionsOn(true);
        settings.SetColourSymbolsOn(true);
        settings.SetLanguage("fr");
        settings.SetLookSensitivityPercent(150);
        settings.SetInvertLook(true);
        settings.SetBrightnessPercent(75);
        settings.SetShadowsOn(false);
    }
    engine::PrefStore store(file);
    engine::World world;
    const SettingData& settings = startOn(store, world);
    EXPECT_FALSE(settings.Get_SettingData(SettingType::BGMusic));
    // Not touched in the first run, so this shows that an untouched flag keeps its default beside
    // the changed ones.
    EXPECT_TRUE(settings.Get_SettingData(SettingType::SFXSound));
    EXPECT_TRUE(settings.CaptionsOn());
    EXPECT_TRUE(settings.ColourSymbolsOn());
    EXPECT_EQ(settings.Language(), "fr");
    EXPECT_EQ(settings.LookSensitivityPercent(), 150);
    EXPECT_TRUE(settings.InvertLook());
    EXPECT_EQ(settings.BrightnessPercent(), 75);
    EXPECT_FALSE(settings.ShadowsOn());
    // The window reads the same keys when it opens.
    EXPECT_EQ(store.GetInt("LookSensitivity"), 150);
    EXPECT_EQ(store.GetInt("LookInvertY"), 1);
    EXPECT_EQ(store.GetInt("Brightness"), 75);
    EXPECT_EQ(store.GetInt("Shadows"), 0);
    // The look, brightness and shadow settings are absent from this text; they live under integer
    // keys of their own, checked just above.
    EXPECT_EQ(
        store.GetString("PlayerSetting"),
        R"({"isBGMusicAllowed":false,"isSFXAllowed":true,"isVibrateAllowed":true,"isReview":false,"isCaptionsOn":true,"isColourSymbolsOn":true,"language":"fr"})");
}

// Reading and writing treat a bad value differently: a stored value out of range is ignored in
// favour of the default, while a setter moves its argument to the nearest limit.
TEST_F(SavedData, WindowSettingsOutOfRangeReadAsTheirDefaultsAndWritesKeepInRange) {
    SettingData& settings = *StartManager().settingData;
    EXPECT_EQ(settings.LookSensitivityPercent(), 100);
    EXPECT_EQ(settings.BrightnessPercent(), 100);
    EXPECT_TRUE(settings.ShadowsOn());
    EXPECT_FALSE(settings.InvertLook());
    // Put in the store directly, because the setters would never let such a value through.
    store.SetInt("Brightness", 9000);
    store.SetInt("LookInvertY", 3);
    // 9000 reads as 100, the default, and not as the upper limit of 400. In the same way an invert
    // value of 3 reads as off.
    EXPECT_EQ(settings.BrightnessPercent(), 100);
    EXPECT_FALSE(settings.InvertLook());
    // 5 is stored as the lower limit 10, and 401 below as the upper limit 400.
    settings.SetLookSensitivityPercent(5);
    settings.SetBrightnessPercent(401);
    EXPECT_EQ(store.GetInt("LookSensitivity"), 10);
    EXPECT_EQ(store.GetInt("Brightness"), 400);
}

// On screen the drawing and look settings are services of the world; a change shows in the
// next frame drawn and the next look input.
TEST_F(SavedData, ViewAndDrawingSettingsReachTheScreenAtOnce) {
    engine::render::RenderSettings view;
    engine::render::LookSettings look;
    // Both objects are provided by reference before the manager starts, and the setters then
    // change these very objects, so no frame has to run before the checks.
    world.Provide(view);
    world.Provide(look);
    SettingData& settings = *StartManager().settingData;
    settings.SetBrightnessPercent(150);
    // Percent becomes a factor: 150 / 100 = 1.5. The value is exact in a float, so EXPECT_EQ is
    // enough.
    EXPECT_EQ(view.brightness, 1.5f);
    EXPECT_TRUE(view.shadows);
    settings.SetShadowsOn(false);
    EXPECT_FALSE(view.shadows);
    // Changing one drawing setting must not put the other back to its default.
    EXPECT_EQ(view.brightness, 1.5f);
    settings.SetLookSensitivityPercent(250);
    EXPECT_EQ(look.sensitivity, 2.5f);
    EXPECT_FALSE(look.invertY);
    settings.SetInvertLook(true);
    EXPECT_TRUE(look.invertY);
    // Both axes are scaled by 2.5 and only y changes sign, so (1, 1) becomes (2.5, -2.5).
    EXPECT_EQ(look.Apply({1, 1}), (engine::Vec2{2.5f, -2.5f}));
}

// The order of the writes is part of the check: a reset stores the settings before the progress,
// and SetDataAll stores chapter 2, quest 0 first and then adds cleared chapters 0 and 1 in one
// write each.
TEST_F(SavedData, ResetAndTestSetUpWriteInTheirOrder) {
    GameDataManager& manager = StartManager();
    // Moves both records off their defaults, so that the reset has something to undo.
    manager.playerData->Set_CurrentPlayerData(3, 3);
    manager.settingData->Set_SettingData(SettingType::Vibrate, false);
    // Attached after those two changes, so their writes are not in the list.
    StoreWrites writes(world, store);
    manager.ResetData();
    EXPECT_EQ(writes.Take(), (std::vector<StoreWrites::Write>{{"PlayerSetting", kDefaultSettings},
                                                              {"PlayerData", kDefaultProgress}}));
    manager.SetDataAll();
    EXPECT_EQ(writes.Take(),
              (std::vector<StoreWrites::Write>{{"PlayerData", game_test::ProgressText(2, 0, {})},
                                               {"PlayerData", game_test::ProgressText(2, 0, {0})},
                                               {"PlayerData", game_test::ProgressText(2, 0, {0, 1})}}));
}

// The target is the larger of the display's refresh rate and 60: 30 gives 60, 60 stays 60 and 144
// stays 144.
TEST_F(SavedData, TargetFrameRateFollowsAFastDisplayButNeverDropsBelowSixty) {
    for (auto [refresh, expected] : {std::pair{30, 60}, std::pair{60, 60}, std::pair{144, 144}}) {
        // A new world for each rate, so that a target set for one rate cannot carry over to the
        // next.
        engine::World run;
        run.SetActiveScene(run.CreateScene("Boot", 0));
        run.GetTime().displayRefreshRate = refresh;
        run.CreateObject("GameDataManager").AddComponent<GameDataManager>();
        // Adding the component does not yet set the target; it is still -1 until the first step
        // runs.
        EXPECT_EQ(run.GetTime().targetFrameRate, -1);
        run.Step(0.02f);
        EXPECT_EQ(run.GetTime().targetFrameRate, expected) << "refresh rate " << refresh;
    }
}

}  // namespace
