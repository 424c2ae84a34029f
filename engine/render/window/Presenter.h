#pragma once
// The game on screen: the window, the renderer and what a frame draws (the level, then the
// UI painted over it). Added to the world as its last frame system, it draws every frame the
// world runs (in play and under the driver alike) and presents it; a screenshot is the last
// drawn frame drawn again and read back. It keeps the world's screen at the window's size.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SceneView.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/render/window/PoseTracker.h"
#include "engine/render/window/Window.h"
#include "engine/scene/AssetDb.h"

namespace engine::render {

class Renderer;

class Presenter final : public FrameSystem {
  public:
    // Needs an open window whose context is current. Adds itself (and its pose tracker) to the
    // world and takes itself out again when it goes, which must be before the world does.
    Presenter(World& world, Window& window, AssetDb& assets, RenderSettings settings);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    Window& GetWindow() { return window_; }

    void EndFrame() override;
    // Draws the world as it stands now, without presenting it.
    void Draw();
    // False with `error` when the file cannot be written.
    bool Screenshot(const std::filesystem::path& file, int& width, int& height, std::string& error);

    // Time the last frame spent drawing and presenting (gathering, GL calls, the swap that
    // waits for the GL to finish), seconds.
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
    UiPainter painter_;
    int width_ = 0, height_ = 0;
    double lastDrawSeconds_ = 0;
};

}  // namespace engine::render
