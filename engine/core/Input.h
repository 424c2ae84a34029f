#pragma once
// Player input as the frame sees it: pointer events (touch fingers, the mouse as finger 0),
// keys that went down this frame.
// Input that arrives between frames is queued and belongs to the next frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/InputListener.h"
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    int finger = 0;
    Vec2 position;  // reference-resolution units (1920x1080), origin bottom left
};

class Input {
  public:
    void QueuePointer(PointerEvent event);
    // Key names as the platform spells them ("F1", "Escape", "Space").
    void QueueKeyDown(std::string key);

    // Who hears every input (a play recorder), or nullptr; not owned.
    void SetListener(InputListener* listener) { listener_ = listener; }
    InputListener* Listener() const { return listener_; }

    // Called by the world at the start of a frame: queued input becomes this frame's input.
    void BeginFrame();

    bool GetKeyDown(std::string_view key) const { return keysDown_.contains(std::string(key)); }
    // The primary pointer (finger 0) went down this frame.
    bool PrimaryPointerDown() const { return primaryDown_; }
    // This frame's pointer events, in arrival order; the UI dispatches them.
    const std::vector<PointerEvent>& PointerEvents() const { return framePointers_; }

  private:
    std::vector<PointerEvent> queuedPointers_;
    std::vector<std::string> queuedKeys_;
    std::vector<PointerEvent> framePointers_;
    std::unordered_set<std::string> keysDown_;
    bool primaryDown_ = false;
    InputListener* listener_ = nullptr;
};

}  // namespace engine
