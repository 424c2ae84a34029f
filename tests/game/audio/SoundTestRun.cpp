/*
 * Builds a small content folder from the shipped game's files and boots a headless runtime on it.
 * The first SoundRun triggers the filling through Content(), and later runs in the process share
 * the result. Filling lifts the sound manager out of the game's first scene, flips its loop flags
 * and writes it into two new scenes. Each run then puts its stored texts into the preferences and
 * boots, in that order. Manager() reaches the sound manager through its static Instance, not
 * through the run's own runtime.
 */
#include "SoundTestRun.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "tests/support/TempDir.h"

namespace sound_test {
namespace {

// The macro has to be defined by the build and point at the shipped content folder.
const std::filesystem::path kGameContent = CLASPRIG_CONTENT_DIR;

engine::Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str());
}

// The parent folder is made first because an output stream doesn't create one. The stream is a
// temporary, so the file is closed by the end of the statement.
void WriteJson(const std::filesystem::path& file, const engine::Json& json) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json.dump(2);
}

// Looks at top-level objects only and returns a copy of the first match. A missing name throws, so
// a renamed object stops the setup instead of giving an empty scene.
engine::Json RootNamed(const engine::Json& scene, const std::string& name) {
    for (const engine::Json& object : scene["objects"]) {
        if (object["name"] == name) return object;
    }
    throw std::runtime_error("the game's first scene has no " + name);
}

// The designer's loop flags turned the other way round, so only the manager's creation step
// can make them right.
engine::Json WithLoopFlagsInverted(engine::Json soundManager) {
    // Works on a by-value copy and visits direct children only.
    for (engine::Json& child : soundManager["children"]) {
        for (engine::Json& component : child["components"]) {
            if (component["type"] != "AudioChannel") continue;
            // A channel without the field counts as not looping, so it is written out as true.
            bool loop = component["fields"].value("loop", false);
            component["fields"]["loop"] = !loop;
        }
    }
    return soundManager;
}

const std::filesystem::path& FillContent(const std::filesystem::path& dir) {
    // The audio folder is linked, which avoids copying every clip for each test process.
    std::filesystem::create_directory_symlink(kGameContent / "audio", dir / "audio");
    std::filesystem::copy_file(kGameContent / "localization.csv", dir / "localization.csv");
    std::filesystem::copy_file(kGameContent / "ads.json", dir / "ads.json");

    engine::Json boot = ReadJson(kGameContent / "scenes/Boot.json");
    engine::Json dataManager = {{"name", "GameDataManager"},
                                {"components", engine::Json::array({{{"type", "GameDataManager"}}})}};
    engine::Json soundManager = WithLoopFlagsInverted(RootNamed(boot, "SoundManager"));
    WriteJson(dir / "scenes/Boot.json", {{"objects", engine::Json::array({dataManager, soundManager})}});
    engine::Json marker = {{"name", "Level Marker"}};
    WriteJson(dir / "scenes/Level.json", {{"objects", engine::Json::array({marker, soundManager})}});
    WriteJson(dir / "build.json",
              {{"scenes", engine::Json::array({{{"name", "Boot"}, {"file", "scenes/Boot.json"}},
                                               {{"name", "Level"}, {"file", "scenes/Level.json"}}})}});
    return dir;
}

}  // namespace

// Made once for the test process, and removed when it ends.
const std::filesystem::path& Content() {
    // Filling happens in the initialiser of a static, so it runs on the first call only.
    static const test_support::TempDir dir("sound-test");
    static const std::filesystem::path& content = FillContent(dir.Path());
    return content;
}

SoundRun::SoundRun(const std::filesystem::path& prefsFile,
                   const std::vector<std::pair<std::string, std::string>>& stored) {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = Content();
    if (!prefsFile.empty()) options.prefsFile = prefsFile;
    // A fixed seed makes random choices repeat from run to run.
    options.seed = 7;
    options.registerTypes = game::RegisterGameTypes;
    runtime_ = std::make_unique<engine::Runtime>(options);
    // Must come before Boot(), which loads the first scene and with it the managers that read
    // these texts.
    for (const auto& [key, text] : stored)
        runtime_->Prefs().SetString(key, text);
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and can't be
    // used in a constructor.
    EXPECT_TRUE(runtime_->Boot());
}

SoundManager& SoundRun::Manager() {
    if (SoundManager::Instance == nullptr) throw std::runtime_error("no sound manager");
    return *SoundManager::Instance;
}

void SoundRun::RunUntilRealTime(double seconds) {
    // Half a frame of slack absorbs rounding in the summed time. For a target of 1 s, a clock at
    // 0.98 gives 0.99 and steps once more, while one at 0.99999 stops instead of running a 51st
    // frame.
    while (RealTime() + kFrameTime / 2 < seconds)
        Frames(1);
}

std::string ClipOn(const engine::AudioChannel& channel) {
    engine::AudioDevice* device = channel.GetWorld().TryService<engine::AudioDevice>();
    engine::ClipHandle clip = device ? device->GetClip(channel.Channel()) : nullptr;
    return clip ? clip->Name() : "";
}

std::string EffectName(AudioKey key) {
    // Indexed by the key's numeric value, so the names must keep the order of the enum, from Alert
    // at 0 to Switch at 12.
    static const char* const names[] = {"Alert",          "Brick_Rolling", "Door_Open",    "Clasprig_On",
                                        "Clasprig_Shoot", "HandHit_Touch", "HandHit_Hold", "Grimble_Foostep",
                                        "Grimble_Growl",  "Mace_Hit",      "PasswordTap",  "PasswordWrong",
                                        "Switch"};
    return names[static_cast<int>(key)];
}

}  // namespace sound_test
