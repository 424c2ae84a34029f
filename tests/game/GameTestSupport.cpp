/*
 * Runs the game without a window for a test. A run boots a runtime over a content folder with
 * stored texts already in its preferences, then tests load scenes, step frames and send text
 * commands through the driver, which work on that same runtime. Two scripted types stand in for
 * chapter content: one completes its quest on request, the other logs its hooks. The write
 * recorder listens to the world's saved-record event, so it must be made before the writes it is
 * to see.
 */
#include "GameTestSupport.h"
#include "engine/core/Json.h"
#include "engine/core/Reflection.h"

#include <gtest/gtest.h>

#include "engine/camera/OrbitCamera.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameDriverCommands.h"
#include "game/GameTypes.h"
#include "game/chapter/GameManager.h"
#include "game/data/BaseData.h"

namespace game_test {

void ScriptedQuest::OnDoStep(int /*indexInQuest*/) {
    // The index is ignored, so one call from Finish completes the quest whatever step it names.
    OnComplete();
}

void ScriptedQuest::OnComplete() {
    // Needs a live GameManager, so a chapter must be loaded before Finish is called.
    GameManager::Instance->NextQuestSetUp();
}

void ScriptedQuest::Reflect(engine::TypeBuilder<ScriptedQuest>& type) {
    // The operation name is what lets a driver line such as "call /Quests/Quest 3 ScriptedQuest
    // Finish" reach the method.
    type.Base<BaseQuest>().Operation("Finish", &ScriptedQuest::Finish);
}

void RecordingChapterScript::OnInitQuest(int indexQuest) {
    // The list is static: it outlives a reloaded chapter and keeps growing across tests until one
    // clears it.
    calls.push_back("OnInitQuest " + std::to_string(indexQuest));
}

void RecordingChapterScript::OnQuestInteract(int indexQuest) {
    calls.push_back("OnQuestInteract " + std::to_string(indexQuest));
}

void RecordingChapterScript::Reflect(engine::TypeBuilder<RecordingChapterScript>& type) {
    type.Base<ChapterController>();
}

void RegisterTypes() {
    game::RegisterGameTypes();
    engine::Register<ScriptedQuest>("ScriptedQuest");
    engine::Register<RecordingChapterScript>("RecordingChapterScript");
}

// The listener holds this recorder and the store by reference, so both must stay alive until the
// destructor removes it.
StoreWrites::StoreWrites(engine::World& world, const engine::PrefStore& store)
    : world_(world), listener_(BaseData::OnSaved(world).Add([this, &store](const std::string& key) {
          writes_.push_back({key, store.GetString(key)});
      })) {}

StoreWrites::~StoreWrites() {
    BaseData::OnSaved(world_).Remove(listener_);
}

std::vector<StoreWrites::Write> StoreWrites::Take() {
    return std::exchange(writes_, {});
}

GameRun::GameRun(const std::filesystem::path& contentDir, const std::vector<Stored>& stored) {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = contentDir;
    // A fixture level places the shipped prefabs, with their meshes and materials.
    if (contentDir != kGameContent) options.sharedContentDirs = {kGameContent};
    options.seed = 7;
    options.registerTypes = RegisterTypes;
    runtime_ = std::make_unique<engine::Runtime>(options);
    // Texts go in before Boot so that records loaded from then on find them.
    for (const Stored& entry : stored)
        runtime_->Prefs().SetString(entry.key, entry.text);
    EXPECT_TRUE(runtime_->Boot());
    driver_ = game::MakeGameDriver(*runtime_, clock_);
}

void GameRun::Load(const std::string& scene) {
    EXPECT_TRUE(runtime_->Scenes().LoadScene(scene));
    Frames(1);
}

engine::Json GameRun::Drive(const std::string& line) {
    bool quit = false;
    engine::Json answer = engine::Json::parse(driver_->Handle(line, quit));
    // An answer with no "ok" member counts as a failure too.
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
    return answer;
}

engine::SceneObject& GameRun::Find(const std::string& path) {
    engine::SceneObject* object = World().FindByPath(path);
    // Throwing lets callers use the returned reference without a null check.
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

void GameRun::WalkAhead(const engine::Vec3& position, float yaw, bool crouched, float seconds) {
    engine::SceneObject& player = Find("/Player");
    player.SetPosition({position.x, player.Position().y, position.z});
    player.SetRotation(engine::Quat::Euler(0, yaw, 0));
    Find("/Player/Main Camera")
        .GetComponent<engine::OrbitCamera>()
        ->SetFollowTransform(&Find("/Player/Body/Camera Follow Point"));
    Frames(2);
    if (crouched) Drive("press Crouch");
    Drive("joystick 0 1");
    // The cast drops a part frame: 0.03 s at 0.02 s a frame runs 1 frame.
    Frames(static_cast<int>(seconds / frameTime_));
    Drive("joystick 0 0");
}

std::string ProgressText(int chapter, int quest, const std::vector<int>& cleared, int playTimes) {
    // Tests compare this text with stored text exactly, so the keys keep the record's order.
    engine::Json text = {{"currentChapter", chapter}, {"currentQuest", quest},
                         {"isRatedGame", false},      {"playTimes", playTimes},
                         {"chapCleared", cleared},    {"itemCollected", engine::Json::array()}};
    return text.dump();
}

std::vector<std::string> TakeLog(engine::log::Level level) {
    std::vector<std::string> lines;
    // Lines of other levels are taken as well and dropped, so a later call for another level will
    // not find them.
    for (const engine::log::Line& line : engine::log::TakeLines()) {
        if (line.level == level) lines.push_back(line.text);
    }
    return lines;
}

}  // namespace game_test
