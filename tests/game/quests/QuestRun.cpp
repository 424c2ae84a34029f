/*
 * Boots a headless copy of the quest fixture and drives it the way a player would. The constructor
 * builds a content folder, stores the wanted progress, boots the runtime and loads the chapter;
 * this order matters because the chapter reads its quest position from the stored progress.
 * Touches move a body onto an object, step the physics and move it away again, while presses click
 * buttons without running a frame. The remaining helpers read state back from the live scene, its
 * singletons and the sound channels, and a missing object throws instead of returning null.
 */
#include "QuestRun.h"
#include "engine/core/Json.h"
#include "engine/core/Reflection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/chapter/GameManager.h"
#include "game/core/Tags.h"
#include "game/ui/ingame/IngamePanelManager.h"

namespace quest_test {
namespace {

const std::filesystem::path kFixture = game_test::kFixtureContent / "quests";
// Where bodies wait between touches, far enough from the level that arriving here ends a contact.
const engine::Vec3 kAway{0, 100, -100};

engine::Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str());
}

// The fixture with the game's own sound manager and clips added to its first scene.
void FillContent(const std::filesystem::path& dir) {
    std::filesystem::copy(kFixture, dir, std::filesystem::copy_options::recursive);
    // Linked, not copied, so a run does not duplicate the clips. The call throws if the fixture
    // ever gains an audio folder of its own.
    std::filesystem::create_directory_symlink(game_test::kGameContent / "audio", dir / "audio");
    engine::Json boot = ReadJson(dir / "scenes/Boot.json");
    const engine::Json gameBoot = ReadJson(game_test::kGameContent / "scenes/Boot.json");
    for (const engine::Json& object : gameBoot["objects"]) {
        if (object["name"] == "SoundManager") boot["objects"].push_back(object);
    }
    // The temporary stream is flushed and closed at the end of this statement, so the whole scene
    // is on disk before the runtime reads it. The copy is rewritten, not the fixture.
    std::ofstream(dir / "scenes/Boot.json") << boot.dump(1);
}

// Handed to the runtime in place of the game's own registration, so that the fixture's scenes can
// name the test pickup as a component.
void RegisterTypes() {
    game_test::RegisterTypes();
    engine::Register<TestCollectable>("TestCollectable");
}

}  // namespace

// A cleared pickup is done without counting a report or telling its quest, so reports reflects
// real touches alone.
void TestCollectable::SetUp_DefaultState(int index, bool defaultState) {
    index_ = index;
    if (defaultState) done = true;
}

void TestCollectable::OnInteract() {
    if (done || quest_ == nullptr) return;
    if (quest_->LiesAhead()) return;
    // Set before the quest is told, so a touch arriving during OnDoStep finds the pickup done and
    // one pickup reports once. A touch while the quest lies ahead returns earlier and leaves it
    // usable.
    done = true;
    ++reports;
    quest_->OnDoStep(index_);
}

void TestCollectable::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.other && contact.other->CompareTag(Tags::Player)) OnInteract();
}

void TestCollectable::Reflect(engine::TypeBuilder<TestCollectable>& type) {
    type.Base<engine::Component>();
}

// QUEST_TEST_LOG set in the environment echoes the log and keeps the content folder, for
// looking into a failing run.
QuestRun::QuestRun(int startQuest, Store store) {
    FillContent(content_.Path());
    const bool looking = std::getenv("QUEST_TEST_LOG") != nullptr;
    engine::log::SetEchoToStderr(looking);
    if (looking) {
        content_.Keep();
        std::fprintf(stderr, "the quest run's content stays in %s\n", content_.Path().c_str());
    }
    engine::RuntimeOptions options;
    options.contentDir = content_.Path();
    // A fixed seed, so the random key draws the same code in each run.
    options.seed = 7;
    options.registerTypes = RegisterTypes;
    if (store == Store::File) options.prefsFile = content_ / "preferences.sqlite3";
    runtime_ = std::make_unique<engine::Runtime>(options);
    // Has to be stored before the chapter loads, since the set-up decides from it which quests
    // count as cleared.
    runtime_->Prefs().SetString("PlayerData", game_test::ProgressText(0, startQuest, {}));
    driver_ = std::make_unique<engine::Driver>(*runtime_, clock_);
    EXPECT_TRUE(runtime_->Boot());
    EXPECT_TRUE(runtime_->Scenes().LoadScene("Quest Chapter"));
    Frames(2);
    EXPECT_NE(SoundManager::Instance, nullptr);
    EXPECT_NE(GameManager::Instance, nullptr);
    EXPECT_NE(IngamePanelManager::Instance(), nullptr);
    // Takes the player off its starting place and runs two frames, so tests begin with the body
    // touching nothing in the level.
    Find("/Player").SetPosition(kAway);
    Frames(2);
}

QuestRun::~QuestRun() {
    // The runtime goes first, while its content folder is still there; the folder is a member and
    // is removed after this body.
    runtime_.reset();
}

engine::Json QuestRun::Drive(const std::string& line) {
    bool quit = false;
    engine::Json answer = engine::Json::parse(driver_->Handle(line, quit));
    // An answer without an ok field counts as a failure too. The check does not stop the test, and
    // the answer is returned either way.
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
    return answer;
}

engine::SceneObject& QuestRun::Find(const std::string& path) {
    engine::SceneObject* object = World().FindByPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

void QuestRun::LoadScene(const std::string& name) {
    EXPECT_TRUE(runtime_->Scenes().LoadScene(name));
    Frames(1);
}

int QuestRun::CurrentQuest() {
    return GameManager::Instance->CurrentQuest();
}

engine::Color QuestRun::CodeColor(int position) {
    return Get<engine::Image>("/Panels/Password/Code " + std::to_string(position)).color;
}

engine::Color QuestRun::ButtonColor(int button) {
    return Get<engine::Image>("/Panels/Password Enter/Button " + std::to_string(button)).color;
}

// Takes four frames in all: two for the contact to be noticed and two for it to end. Without the
// second pair, a repeated touch would not count as entering.
void QuestRun::Touch(const std::string& mover, const std::string& path) {
    engine::SceneObject& body = Find(mover);
    body.SetPosition(Find(path).Position());
    Frames(2);
    body.SetPosition(kAway);
    Frames(2);
}

void QuestRun::WalkInto(const std::string& path) {
    Touch("/Player", path);
}

void QuestRun::HandInto(const std::string& path) {
    Touch("/Blue Hand", path);
}

void QuestRun::Press(int button) {
    // The handlers run inside Click, so a caller sees the result at once and has to run frames
    // itself if it needs time between presses.
    Get<engine::Button>("/Panels/Password Enter/Button " + std::to_string(button)).Click();
}

void QuestRun::PressAll(const std::vector<int>& buttons) {
    for (int button : buttons)
        Press(button);
}

// Reports what the three channels hold at this moment, not a history: the result is at most 3, and
// an effect whose channel has since taken another clip is no longer counted.
int QuestRun::EffectsPlayed(const std::string& clip) {
    engine::AudioDevice* device = &runtime_->Audio();
    SoundManager& sound = *SoundManager::Instance;
    int count = 0;
    for (const auto& channel : {sound.sfxAudioSource1, sound.sfxAudioSource2, sound.sfxAudioSource3}) {
        engine::ClipHandle held = device ? device->GetClip(channel->Channel()) : nullptr;
        if (held && held->Name() == clip) ++count;
    }
    return count;
}

}  // namespace quest_test
