// What the file watcher counts as a change, on files of a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>

#include "engine/scene/FileWatcher.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks which edits a file watcher reports by watching a path, changing the disk and then taking
// the list of changes. A table of edits runs through one parameterised test, and a separate test
// covers a file that appears after it was watched. Watching must come before the edit, since the
// watcher compares against what it saw then, and taking the changes clears them.
struct WatchCase {
    const char* edit;
    std::function<void(const fs::path& file)> apply;
    bool changed;
};

// GoogleTest finds this by argument lookup and prints the edit's name in place of the row's raw
// bytes.
void PrintTo(const WatchCase& row, std::ostream* out) {
    *out << row.edit;
}

class FileWatcherTest : public ::testing::TestWithParam<WatchCase> {
  protected:
    // Both files exist before the test body watches anything, so creating them is never the change
    // being measured.
    void SetUp() override {
        std::ofstream(file_) << "{}";
        std::ofstream(other_) << "{}";
    }

    test_support::TempDir folder_{"watcher"};
    fs::path file_ = folder_ / "Level.json";
    fs::path other_ = folder_ / "Other.json";
};

// Sets a time ahead of now, so it differs from the creation time even on a file system with coarse
// timestamps, and no test has to sleep.
void Touch(const fs::path& file, int seconds) {
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

TEST_P(FileWatcherTest, ReportsTheWatchedFileOnlyWhenItsTimeMoves) {
    FileWatcher watcher;
    watcher.Watch({file_});
    GetParam().apply(file_);
    Touch(other_, 5);  // a file nobody watches never counts

    std::vector<fs::path> changed = watcher.TakeChanged();
    EXPECT_EQ(changed, GetParam().changed ? std::vector<fs::path>{file_} : std::vector<fs::path>{});
    EXPECT_TRUE(watcher.TakeChanged().empty()) << "a change is reported once";
}

// The edit's name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Edits, FileWatcherTest,
    ::testing::Values(WatchCase{"Untouched", [](const fs::path&) {}, false},
                      WatchCase{"Saved", [](const fs::path& file) { Touch(file, 2); }, true},
                      WatchCase{"Deleted", [](const fs::path& file) { fs::remove(file); }, true},
                      WatchCase{"ReadOnly", [](const fs::path& file) { std::ifstream read(file); }, false}),
    [](const ::testing::TestParamInfo<WatchCase>& row) { return std::string(row.param.edit); });

TEST(FileWatcher, AFileThatComesBackIsAChangeAndRewatchingKeepsItsTime) {
    const test_support::TempDir folder("watcher-back");
    const fs::path file = folder / "Prefab.json";
    FileWatcher watcher;
    watcher.Watch({file});  // not there yet
    std::ofstream(file) << "{}";
    // Going from absent to present counts as a change, just as the "Deleted" row counts the
    // reverse.
    EXPECT_EQ(watcher.TakeChanged(), std::vector<fs::path>{file});

    Touch(file, 3);
    watcher.Watch({file, folder / "Missing.json"});  // the edit made before is still seen
    // If watching again took a fresh time, the touch would be lost. Missing.json was absent before
    // and still is, so it is not listed.
    EXPECT_EQ(watcher.TakeChanged(), std::vector<fs::path>{file});
}

}  // namespace
}  // namespace engine
