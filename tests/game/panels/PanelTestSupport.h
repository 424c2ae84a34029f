#pragma once
// A fixture chapter with the ads manager running beside it, for the panels that ask for
// adverts, and the frame counts the panels' real-time waits come to.

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Json.h"
#include "engine/services/AdMediation.h"

namespace panels_test {

// Chapter index 1; its panels are real.
inline const std::string kChapter = "_Game/Scenes/Chapter 2";
// Chapter index 2: a chapter with no ending line.
inline const std::string kLaterChapter = "_Game/Scenes/Chapter 3";

// Frames of the fixed test frame time in `seconds` of real time.
int FramesIn(float seconds);

// Boots on the fixture content, starts an ads manager in the first scene and loads `chapter`.
// With `waitForAdverts` the run plays on until an interstitial and a rewarded video are ready.
class PanelRun : public game_test::GameRun {
  public:
    PanelRun(const std::vector<Stored>& stored, const std::string& chapter, bool waitForAdverts = true);

    engine::AdMediation& Ads() { return Runtime().Ads(); }
    float TimeScale() { return World().GetTime().timeScale; }
    std::string ActiveSceneName() { return World().ActiveScene()->Name(); }
    bool IsActive(const std::string& path) { return Find(path).ActiveSelf(); }
    std::string Text(const std::string& pathAndComponent);
    void Show(const std::string& switchName) {
        Drive("call /Panels IngamePanelManager " + switchName + " true");
    }
};

}  // namespace panels_test
