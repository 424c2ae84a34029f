#include "engine/prefs/PrefStore.h"

#include "PrefsTestSupport.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <string>
#include <vector>

namespace {

using engine::PrefStore;
using prefs_test::ErrorLines;
using prefs_test::TempDir;

std::string ValueFor(int index) {
    return "value " + std::to_string(index) + std::string(180, '#');
}

// Child side: every write is reported only after it has returned, so whatever the parent
// has heard of must be on disk however abruptly the child dies.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int firstIndex, int reportFd) {
    engine::log::SetEchoToStderr(false);
    PrefStore store(file);
    for (int index = firstIndex;; ++index) {
        store.SetString("key" + std::to_string(index), ValueFor(index));
        store.SetInt("last", index);
        if (write(reportFd, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) _exit(3);
    }
}

// Reads reports until `wanted` have arrived (or the child stops), returns them all.
std::vector<int> ReadReports(int fd, std::size_t wanted) {
    std::vector<int> reports;
    while (reports.size() < wanted) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 20000) <= 0) break;
        int index = 0;
        if (read(fd, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) break;
        reports.push_back(index);
    }
    return reports;
}

TEST(PrefStoreCrash, EveryWriteThatReturnedSurvivesSigkill) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    // Kill points before, around and well past the first background checkpoints; each round
    // goes on in the file the previous round left behind.
    const std::size_t killAfter[] = {7, 199, 1234};
    int nextIndex = 0;
    std::vector<int> allReported;

    for (std::size_t round = 0; round < std::size(killAfter); ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, nextIndex, fds[1]);
        }
        close(fds[1]);
        std::vector<int> reports = ReadReports(fds[0], killAfter[round]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports written between our last read and the kill still count.
        std::vector<int> late = ReadReports(fds[0], SIZE_MAX);
        close(fds[0]);
        reports.insert(reports.end(), late.begin(), late.end());

        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own";
        ASSERT_GE(reports.size(), killAfter[round]);
        allReported.insert(allReported.end(), reports.begin(), reports.end());
        nextIndex = reports.back() + 1;

        ErrorLines();
        PrefStore reopened(file);
        EXPECT_TRUE(ErrorLines().empty()) << "a killed writer left a store that looks damaged";
        for (int index : allReported) {
            ASSERT_EQ(reopened.GetString("key" + std::to_string(index)), ValueFor(index))
                << "lost write " << index;
        }
        EXPECT_GE(reopened.GetInt("last", -1), reports.back());
    }
}

}  // namespace
