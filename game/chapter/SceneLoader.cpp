#include "game/chapter/SceneLoader.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/core/SceneNames.h"
#include "game/core/TypeRegistration.h"

namespace Korvex::Network {

void SceneLoader::OnFirstFrame() {
    LoadScene(SceneNames::kHome, engine::LoadMode::Single);
}

void SceneLoader::LoadScene(const std::string& sceneName, engine::LoadMode loadSceneMode,
                            std::function<void()> onLoadComplete) {
    // The designer's values are taken now: the loader goes away with its scene while the load
    // runs on, and the widgets are followed through references that read empty once gone.
    LoadRequest request{sceneName, loadSceneMode, std::move(onLoadComplete),
                        present,   fakeTimeLoad,  loadingText,
                        fillImage, this};
    GetWorld().Sequences().Start(LoadSequence(GetWorld(), std::move(request)));
}

int SceneLoader::WholePercent(float progress) {
    // Frame times such as 1/50 s are not exact in floating point, so a quarter of the way in can
    // come out a hair below 25; a thousandth of a percent of slack keeps that a whole 25.
    return static_cast<int>(std::floor(progress * 100.0f + 1e-3f));
}

void SceneLoader::ShowProgress(const LoadRequest& request, const std::string& text, float fill) {
    if (engine::Label* label = request.loadingText.Get()) label->text = text;
    if (engine::Image* bar = request.fillImage.Get()) bar->SetFillAmount(fill);
}

engine::Sequence SceneLoader::LoadSequence(engine::World& world, LoadRequest request) {
    co_await engine::WaitFrame{};
    const std::string sceneName = request.sceneName;
    co_await engine::WaitFrame{};
    if (!request.loader) {
        engine::log::Info("Loading screen: {} is not loaded, another scene was loaded in the meantime",
                          sceneName);
        co_return;
    }

    std::shared_ptr<engine::AsyncLoad> load =
        world.Service<engine::SceneManager>().LoadSceneAsync(sceneName, request.mode);
    if (!load) co_return;  // the scene manager has logged the unknown name
    load->allowSceneActivation = false;
    float elapsed = 0;

    const engine::Time& time = world.GetTime();
    if (request.present) {
        while (elapsed < request.fakeTimeLoad) {
            co_await engine::WaitFrame{};
            elapsed += time.deltaTime;
            const float progress = elapsed / request.fakeTimeLoad;
            ShowProgress(request, std::to_string(WholePercent(progress)) + "%", progress);
        }
        ShowProgress(request, "100%", 1);
    } else {
        while (elapsed < request.fakeTimeLoad) {
            co_await engine::WaitFrame{};
            elapsed += time.deltaTime;
        }
    }

    load->allowSceneActivation = true;
    if (request.onLoadComplete) request.onLoadComplete();
}

void SceneLoader::Reflect(engine::TypeBuilder<SceneLoader>& type) {
    type.Base<engine::Component>()
        .Field("present", &SceneLoader::present)
        .Field("loadingText", &SceneLoader::loadingText)
        .Field("fillImage", &SceneLoader::fillImage)
        .Field("fakeTimeLoad", &SceneLoader::fakeTimeLoad);
}

}  // namespace Korvex::Network

CLASPRIG_GAME_TYPE_NAMED(SceneLoader, Korvex::Network::SceneLoader);
