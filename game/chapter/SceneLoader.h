#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Korvex::Network {

// The loading screen of the first scene: loads the menu in the background behind a bar that
// fills over a fixed minimum time, then lets the new scene in. The bar follows that time, not
// the real loading progress, so every start looks the same.
class SceneLoader : public engine::Component {
  public:
    bool present = true;  // show the percentage and the bar
    engine::Ref<engine::Label> loadingText;
    engine::Ref<engine::Image> fillImage;
    float fakeTimeLoad = 0.5f;  // seconds before the new scene may be shown

    void OnFirstFrame() override;

    // Runs on the shared scheduler, not on this component, so it keeps going while scenes
    // change. An unknown scene ends it without calling `onLoadComplete`, and so does a scene
    // load that replaced the loader before its load began: the scene loaded last stays.
    void LoadScene(const std::string& sceneName, engine::LoadMode loadSceneMode,
                   std::function<void()> onLoadComplete = {});

    static void Reflect(engine::TypeBuilder<SceneLoader>& type);

  private:
    struct LoadRequest {
        std::string sceneName;
        engine::LoadMode mode = engine::LoadMode::Single;
        std::function<void()> onLoadComplete;
        bool present = true;
        float fakeTimeLoad = 0;
        engine::Ref<engine::Label> loadingText;
        engine::Ref<engine::Image> fillImage;
        engine::Ref<SceneLoader> loader;  // reads empty once a scene load has replaced the loader's
    };
    static engine::Sequence LoadSequence(engine::World& world, LoadRequest request);
    static int WholePercent(float progress);
    static void ShowProgress(const LoadRequest& request, const std::string& text, float fill);
};

}  // namespace Korvex::Network
