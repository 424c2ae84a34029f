#pragma once
// The game on screen: the window, the renderer and what a frame draws. Added to the world as
// its last frame system, it draws every frame the world runs (in play and under the driver
// alike) and presents it; a screenshot is the last drawn frame drawn again and read back.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SceneView.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/window/PoseTracker.h"
#include "engine/render/window/Window.h"

namespace engine::render {

class Renderer;

class Presenter final : public FrameSystem {
  public:
    // The UI's triangles for a frame of this window size; empty when nothing paints the UI.
    using UiSource = std::function<const UiDrawList*(int width, int height)>;

    // Needs an open window whose context is current. Adds itself (and its pose tracker) to the
    // world; remove it with Detach before the world goes.
    Presenter(World& world, Window& window, std::filesystem::path contentDir);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    void SetUiSource(UiSource source) { uiSource_ = std::move(source); }
    RenderSettings& Settings() { return settings_; }
    Window& GetWindow() { return window_; }
    // Whether each drawn frame is shown (off when only screenshots matter).
    void SetPresent(bool present) { present_ = present; }

    void EndFrame() override;
    // Draws the world as it stands now, without presenting it.
    void Draw();
    // False with `error` when the file cannot be written.
    bool Screenshot(const std::filesystem::path& file, int& width, int& height, std::string& error);

    // CPU time of the last frame's drawing (gathering and GL calls), seconds.
    double LastDrawSeconds() const { return lastDrawSeconds_; }
    const SceneView& LastView() const { return view_; }

  private:
    World& world_;
    Window& window_;
    MeshLibrary meshes_;
    MaterialLibrary materials_;
    SceneViewBuilder builder_;
    std::unique_ptr<Renderer> renderer_;
    PoseTracker poses_;
    SceneView view_;
    RenderSettings settings_;
    UiSource uiSource_;
    bool present_ = true;
    int width_ = 0, height_ = 0;
    double lastDrawSeconds_ = 0;
};

}  // namespace engine::render
