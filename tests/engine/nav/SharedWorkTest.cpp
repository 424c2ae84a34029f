// Bake work spread over threads: every job runs once, and a job that throws on any thread
// (a tile bake out of memory) is reported instead of ending the process.
#include "engine/nav/SharedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <vector>

namespace engine::nav_detail {
namespace {

TEST(SharedWork, EveryJobRunsOnceWhateverTheThreadCount) {
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> runs(100);
        EXPECT_EQ(RunShared(100, threads, [&](int i) { ++runs[static_cast<std::size_t>(i)]; }), std::nullopt);
        for (const std::atomic<int>& count : runs)
            EXPECT_EQ(count.load(), 1);
    }
}

// Job 0 is always taken first, by whichever thread starts first; the rest fail on helpers
// and on the calling thread alike as the jobs are shared out.
TEST(SharedWork, AThrowingJobOnAnyThreadIsReportedAndTheOthersAreJoined) {
    struct Case {
        const char* name;
        int threads;
        int throwingJob;
    };
    for (Case c :
         {Case{"alone", 1, 0}, Case{"first job", 4, 0}, Case{"later job", 4, 37}, Case{"every job", 4, -1}}) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> failure = RunShared(64, c.threads, [&](int i) {
            if (c.throwingJob < 0 || i == c.throwingJob) throw std::bad_alloc();
        });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, std::bad_alloc().what());
    }
    std::optional<std::string> named = RunShared(3, 2, [](int i) {
        if (i == 2) throw std::runtime_error("tile 2 too large");
    });
    EXPECT_EQ(named, "tile 2 too large");
}

}  // namespace
}  // namespace engine::nav_detail
