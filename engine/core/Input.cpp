/*
 * Collects input in queues and hands it over whole at the frame start, replacing the previous
 * frame's input.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::QueuePointer(PointerEvent event) {
    if (listener_) listener_->OnPointer(event);
    queuedPointers_.push_back(event);
}

void Input::QueueKeyDown(std::string key) {
    // The listener must hear the key before the move below empties it.
    if (listener_) listener_->OnKeyDown(key);
    queuedKeys_.push_back(std::move(key));
}

void Input::BeginFrame() {
    framePointers_ = std::move(queuedPointers_);
    queuedPointers_.clear();
    keysDown_.clear();
    for (auto& key : queuedKeys_)
        keysDown_.insert(std::move(key));
    queuedKeys_.clear();
    // A press released within the same frame still counts.
    primaryDown_ = false;
    for (const PointerEvent& e : framePointers_) {
        if (e.type == PointerEvent::Type::Down && e.finger == 0) primaryDown_ = true;
    }
}

}  // namespace engine
