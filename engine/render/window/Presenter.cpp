#include "engine/render/window/Presenter.h"

#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Screenshot.h"

namespace engine::render {

Presenter::Presenter(World& world, Window& window, std::filesystem::path contentDir)
    : world_(world),
      window_(window),
      meshes_(contentDir),
      builder_(meshes_, materials_),
      renderer_(std::make_unique<Renderer>(contentDir, meshes_, materials_)),
      poses_(world) {
    world_.AddSystem(poses_);
    world_.AddSystem(*this);
}

Presenter::~Presenter() {
    world_.RemoveSystem(*this);
    world_.RemoveSystem(poses_);
}

void Presenter::Draw() {
    const auto started = std::chrono::steady_clock::now();
    window_.DrawableSize(width_, height_);
    if (width_ > 0 && height_ > 0)
        world_.GetScreen().SetSize({static_cast<float>(width_), static_cast<float>(height_)});
    const float aspect = height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    builder_.Build(world_, aspect, world_.GetTime().unscaledTime, settings_, view_,
                   [this](const SceneObject& object) { return poses_.DrawnPose(object); });
    renderer_->Draw(view_, settings_, width_, height_);
    if (uiSource_) {
        if (const UiDrawList* ui = uiSource_(width_, height_)) renderer_->DrawUi(*ui, width_, height_);
    }
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void Presenter::EndFrame() {
    Draw();
    if (present_) window_.Swap();
}

bool Presenter::Screenshot(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    Draw();
    width = width_;
    height = height_;
    return WriteFramebufferPng(file, width_, height_, error);
}

}  // namespace engine::render
