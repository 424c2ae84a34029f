#pragma once
// The shipped menu scene, reached the way the game reaches it (first scene, loading bar), over
// a copy of the game's content whose build list adds stand-in chapter scenes for the play
// button to load.

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/ui/menu/MenuUI.h"

namespace menu_test {

// The game's content with "_Game/Scenes/Chapter 1" and "2" as stand-in scenes.
const std::filesystem::path& Content();

// The stored settings text with each switch as given.
std::string SettingsText(bool music, bool sound, bool reviewed);

int FramesIn(float seconds);

class MenuRun : public game_test::GameRun {
  public:
    // Boots and plays until the menu's first frame has run.
    explicit MenuRun(const std::vector<Stored>& stored = {});

    MenuUI& Menu();
    std::string ActiveSceneName() { return World().ActiveScene()->Name(); }
    bool IsActive(const std::string& path) { return Find(path).ActiveSelf(); }
    std::string Text(const std::string& path);
    engine::Color TextColor(const std::string& path);
    // A tap on the object's centre, dispatched in the next frame, which is run.
    void Tap(const std::string& path);
};

inline const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline const engine::Color kWhite{1, 1, 1, 1};

}  // namespace menu_test
