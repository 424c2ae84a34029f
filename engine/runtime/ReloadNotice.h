#pragma once
// The screen's half of a failed `--watch` reload: while the last reload failed, a strip across
// the top of the screen quotes the fault, so a level designer sees it beside the level that
// keeps running. It sits on a canvas of its own among the objects that survive scene loads,
// below the advert layer, and takes no taps. It goes when a later reload succeeds.

#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/SceneReloader.h"

namespace engine {

class Label;

class ReloadNotice final : public FrameSystem {
  public:
    static constexpr int kSortOrder = 29000;
    static constexpr const char* kRootName = "ReloadNotice";
    // About four lines of the strip; the log keeps the whole fault.
    static constexpr std::size_t kShownBytes = 320;

    ReloadNotice(World& world, const SceneReloader& reloader);
    ~ReloadNotice() override;
    ReloadNotice(const ReloadNotice&) = delete;
    ReloadNotice& operator=(const ReloadNotice&) = delete;

    void EndFrame() override;

    // `failure` as the strip shows it: valid UTF-8, cut after kShownBytes with "...".
    static std::string ShownText(const std::string& failure);

  private:
    World& world_;
    const SceneReloader& reloader_;
    ObjectRef strip_;
    Ref<Label> text_;
    std::string shown_;  // the failure the strip was last given
};

}  // namespace engine
