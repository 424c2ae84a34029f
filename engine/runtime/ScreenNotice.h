#pragma once
// A short line at the top of the screen that tells the player something the game did on
// their request outside any panel (where the bug-report clip went). It sits on its own canvas
// above the game's and under the adverts, survives scene loads, takes no taps and goes after
// a few seconds of real time, paused game or not.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Label;

class ScreenNotice final : public FrameSystem {
  public:
    static constexpr int kSortOrder = 29000;
    static constexpr float kSeconds = 5;
    static constexpr const char* kRootName = "ScreenNotice";

    // Builds the hidden line among the objects that survive scene loads; the owner adds the
    // notice to the world's systems and removes it before it goes.
    explicit ScreenNotice(World& world);
    ScreenNotice(const ScreenNotice&) = delete;
    ScreenNotice& operator=(const ScreenNotice&) = delete;

    // Shows `text` from now for kSeconds, in place of whatever line was up.
    void Show(std::string text);
    bool Showing() const;

    void EndFrame() override;

  private:
    World& world_;
    ObjectRef root_;
    Ref<Label> label_;
    float secondsLeft_ = 0;
};

}  // namespace engine
