/*
 * Passes tasks from posting threads to the draining one through a mutex-guarded list, which each
 * drain takes whole so that the lock is free while the tasks run.
 */
#include "engine/services/MainLoopQueue.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void MainLoopQueue::Post(Task task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t MainLoopQueue::Drain() {
    std::vector<Task> batch;
    {
        // A task may call Post itself, and doing so under this non-recursive lock would deadlock.
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& error) {
            log::Error("main loop task failed: {}", error.what());
        } catch (...) {
            log::Error("main loop task failed with an unknown exception");
        }
    }
    return batch.size();
}

std::size_t MainLoopQueue::Size() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
