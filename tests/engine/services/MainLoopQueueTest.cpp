// The queue that carries work from any thread to the main loop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "engine/services/MainLoopQueue.h"

namespace engine {
namespace {

// Checks that posted tasks run inside Drain on the draining thread, whichever thread posted them.
// Four threads post 2,000 numbered tasks each while this one drains, and each thread's numbers
// must come out in order; order between threads is left open. The other tests cover a task that
// posts again and one that throws.
TEST(MainLoopQueue, TasksFromManyThreadsAllRunOnDrainInTheirPostingOrder) {
    constexpr int kThreads = 4;
    constexpr int kTasksPerThread = 2000;
    MainLoopQueue queue;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied because the loop changes it while earlier threads still run.
        posters.emplace_back([&, t] {
            for (int i = 0; i < kTasksPerThread; ++i)
                queue.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // Drain while the posters run, as the main loop would, then once more after they end.
    std::size_t ran = 0;
    while (ran < static_cast<std::size_t>(kThreads * kTasksPerThread)) {
        ran += queue.Drain();
        if (ran == 0) std::this_thread::yield();
    }
    for (auto& poster : posters)
        poster.join();
    EXPECT_EQ(queue.Drain(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasksPerThread)) << "thread " << t;
        for (int i = 0; i < kTasksPerThread; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(MainLoopQueue, TaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainLoopQueue queue;
    int depth = 0;
    std::function<void()> repost = [&] {
        ++depth;
        queue.Post(repost);
    };
    queue.Post(repost);
    // A drain that also took newly posted tasks would never return here, because each run posts
    // another.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(queue.Size(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(depth, 2);
}

TEST(MainLoopQueue, ThrowingTaskIsLoggedAndTheRestStillRun) {
    testing::LogCapture capture;
    MainLoopQueue queue;
    std::vector<int> order;
    queue.Post([&] { order.push_back(1); });
    queue.Post([] { throw std::runtime_error("listener broke"); });
    queue.Post([&] { order.push_back(3); });
    // The throwing task counts as run, so the total is 3 although only two tasks record a number.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("listener broke"), std::string::npos);
}

}  // namespace
}  // namespace engine
