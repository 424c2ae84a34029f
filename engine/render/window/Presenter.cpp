/*
 * Turns the world's current state into a picture: Draw gathers the level into a view, has the UI
 * painted into lists and renders both. EndFrame adds the swap and the timing, while Screenshot
 * runs the same Draw and reads the pixels back. Level and UI take their poses from the same
 * tracker, so they agree on where a moving body is.
 */
#include "engine/render/window/Presenter.h"

#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Screenshot.h"

namespace engine::render {

Presenter::Presenter(World& world, Window& window, AssetDb& assets, RenderSettings settings)
    : world_(world),
      window_(window),
      meshes_(assets.ContentDir()),
      builder_(meshes_, materials_),
      renderer_(std::make_unique<Renderer>(assets.ContentDir(), meshes_, materials_)),
      poses_(world),
      settings_(settings),
      painter_(assets, assets.ContentDir() / UiPainter::kFontFile) {
    // The tracker is a system in its own right because its FixedStep records what Draw later asks
    // for.
    world_.AddSystem(poses_);
    world_.AddSystem(*this);
    world_.Provide(settings_);
}

Presenter::~Presenter() {
    world_.Withdraw<RenderSettings>();
    world_.RemoveSystem(*this);
    world_.RemoveSystem(poses_);
}

void Presenter::Draw() {
    window_.DrawableSize(width_, height_);
    // A drawable without area leaves the world's screen at its previous size, and the aspect falls
    // back to 1 when the height is zero.
    if (width_ > 0 && height_ > 0)
        world_.GetScreen().SetSize({static_cast<float>(width_), static_cast<float>(height_)});
    const float aspect = height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    builder_.Build(world_, aspect, world_.GetTime().unscaledTime, settings_, view_,
                   [this](const SceneObject& object) { return poses_.DrawnPose(object); });
    // Painting comes before the level is drawn because that draw also takes the painter's world
    // panels; the screen's list goes last so it lands on top.
    const UiDrawList& screenUi = painter_.Paint(
        world_, width_, height_, [this](const SceneObject& object) { return poses_.DrawnPose(object); });
    renderer_->Draw(view_, settings_, painter_.WorldPanels(), width_, height_);
    renderer_->DrawUi(screenUi, width_, height_);
}

void Presenter::EndFrame() {
    const auto started = std::chrono::steady_clock::now();
    Draw();
    window_.Swap();
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

bool Presenter::Screenshot(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    // Draws afresh because the back buffer's contents are undefined after a swap.
    Draw();
    width = width_;
    height = height_;
    return WriteFramebufferPng(file, width_, height_, error);
}

}  // namespace engine::render
