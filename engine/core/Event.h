#pragma once
// Events: listeners add themselves and keep the id to remove themselves later. The game keeps
// its events in its world's state (World::State), so a world's listeners end with it.
// Raising calls a snapshot of the listeners, so a listener may add or remove itself or others
// while the event is raised; a listener removed during a raise is not called afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{++nextId_, std::move(listener), true});
        entries_.push_back(entry);
        return entry->id;
    }

    void Remove(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                entries_.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& entry : entries_)
            entry->alive = false;
        entries_.clear();
    }

    bool HasListeners() const { return !entries_.empty(); }
    std::size_t ListenerCount() const { return entries_.size(); }

    void Raise(Args... args) const {
        auto snapshot = entries_;
        for (auto& entry : snapshot) {
            if (entry->alive) entry->listener(args...);
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 0;
};

}  // namespace engine
