#pragma once
// Work handed to the main loop. Any thread may post; only the main loop drains, so a service's
// callbacks always run on the thread that owns the game's objects, at a known point of a frame.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainLoopQueue {
  public:
    using Task = std::function<void()>;

    // Safe from any thread.
    void Post(Task task);

    // Runs the tasks posted before this call, oldest first, and returns how many ran. A task
    // posted while draining waits for the next drain, so a callback that posts again cannot
    // keep one frame busy forever. A task that throws is logged and the rest still run.
    std::size_t Drain();

    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }

  private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace engine
