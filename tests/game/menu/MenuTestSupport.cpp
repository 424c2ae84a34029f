/*
 * Prepares a content directory for the menu tests and runs the game on it. Content() builds that
 * directory on first use, and each MenuRun then boots over it and steps frames until the scene
 * named "Home" is active. The helpers look up objects by scene path, so they depend on the names
 * in the shipped menu scene. Tap runs a frame after its click, so what is read next already shows
 * the result.
 */
#include "MenuTestSupport.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/ui/StyledLabel.h"
#include "tests/support/TempDir.h"

namespace menu_test {
namespace {

const std::filesystem::path& FillContent(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path source = game_test::kGameContent;
    // Linked folders save copying the content. The build list is written as a new file in the
    // directory, because writing through a link would change the shipped one.
    for (const char* folder : {"audio", "assets", "prefabs", "scenes"})
        fs::create_directory_symlink(source / folder, dir / folder);
    for (const char* file : {"localization.csv", "ads.json"})
        fs::copy_file(source / file, dir / file);
    fs::create_directory_symlink(game_test::kFixtureContent / "menu", dir / "standins");

    std::ifstream in(source / "build.json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Json build = engine::Json::parse(text.str());
    for (int chapter = 1; chapter <= 2; ++chapter) {
        build["scenes"].push_back({{"name", "_Game/Scenes/Chapter " + std::to_string(chapter)},
                                   {"file", "standins/Stand-in Chapter.json"}});
    }
    std::ofstream(dir / "build.json") << build.dump(1);
    return dir;
}

}  // namespace

// Made once for the test process, and removed when it ends.
const std::filesystem::path& Content() {
    // The directory must be declared before the reference that fills it. Being static, the filling
    // happens once; a second pass would fail on links that already exist.
    static const test_support::TempDir dir("menu-test");
    static const std::filesystem::path& content = FillContent(dir.Path());
    return content;
}

std::string SettingsText(bool music, bool sound, bool reviewed) {
    engine::Json text = {{"isBGMusicAllowed", music},
                         {"isSFXAllowed", sound},
                         {"isVibrateAllowed", true},
                         {"isReview", reviewed}};
    return text.dump();
}

int FramesIn(float seconds) {
    // Rounds to the nearest frame, since a quotient just under a whole number would lose a frame
    // if cut off.
    return static_cast<int>(std::lround(seconds / game_test::kFrameTime));
}

MenuRun::MenuRun(const std::vector<Stored>& stored) : GameRun(Content(), stored) {
    // The limit turns a boot that never reaches the menu into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < 200 && ActiveSceneName() != "Home"; ++frame)
        Frames(1);
    EXPECT_EQ(ActiveSceneName(), "Home");
    Frames(1);  // the menu's first frame
}

MenuUI& MenuRun::Menu() {
    auto* menu = Find("/Menu").GetComponent<MenuUI>();
    // A fatal gtest assertion cannot be used in a function that returns a value, so a missing
    // component ends the test by exception.
    if (menu == nullptr) throw std::runtime_error("the menu scene has no MenuUI on /Menu");
    return *menu;
}

std::string MenuRun::Text(const std::string& path) {
    auto* label = Find(path).GetComponent<engine::StyledLabel>();
    if (label == nullptr) throw std::runtime_error("no styled label on " + path);
    return label->text;
}

engine::Color MenuRun::TextColor(const std::string& path) {
    auto* label = Find(path).GetComponent<engine::StyledLabel>();
    if (label == nullptr) throw std::runtime_error("no styled label on " + path);
    return label->color;
}

void MenuRun::Tap(const std::string& path) {
    Drive("click " + path);
    Frames(1);
}

}  // namespace menu_test
