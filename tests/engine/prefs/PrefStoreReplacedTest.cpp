// Another file renamed over the store's while the game runs (a backup tool restoring, a player
// copying a save in): the game's changes go on to the file it opened, and its write-ahead log,
// which SQLite finds by the path's name, never reaches the replacement, even when the game is
// killed right after.
#include "engine/prefs/PrefStore.h"

#include "PrefsTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using prefs_test::AnyContains;
using prefs_test::ErrorLines;
using prefs_test::FilesNamedLike;
using prefs_test::TempDir;

// A store of another game's, closed, ready to be renamed over ours.
fs::path MakeReplacement(const fs::path& folder) {
    const auto file = folder / "other.sqlite3";
    PrefStore other(file);
    EXPECT_TRUE(other.SetString("PlayerData", "{\"chapCleared\":[0,1]}"));
    EXPECT_TRUE(other.SetInt("Marker", 99));
    return file;
}

// Enough progress in the log that, applied to another file, it would damage it.
void SaveProgress(PrefStore& store) {
    for (int quest = 0; quest < 40; ++quest)
        ASSERT_TRUE(store.SetString("PlayerData", "{\"currentQuest\":" + std::to_string(quest) + "}"));
}

struct NoticeCase {
    const char* name;
    // What the game does after the rename, before it is killed.
    void (*afterRename)(PrefStore& store);
};

const NoticeCase kNoticeCases[] = {
    {"AWrite", [](PrefStore& store) { store.SetInt("Marker", 2); }},
    {"AFrame", [](PrefStore& store) { store.RetryKeptWrites(); }},
};

void PrintTo(const NoticeCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefStoreReplaced : public testing::TestWithParam<NoticeCase> {};

TEST_P(PrefStoreReplaced, AGameKilledAfterItNoticedLeavesTheReplacementWhole) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    const auto replacement = MakeReplacement(dir.Path());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::log::SetEchoToStderr(false);
        PrefStore store(file);
        SaveProgress(store);
        fs::rename(replacement, file);
        ErrorLines();
        GetParam().afterRename(store);
        _exit(AnyContains(ErrorLines(), "replaced or moved away") ? 0 : 10);  // killed: nothing closes
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the game did not say that its file was replaced";

    ErrorLines();
    PrefStore next(file);
    EXPECT_FALSE(AnyContains(ErrorLines(), "damaged"));
    EXPECT_TRUE(FilesNamedLike(dir.Path(), ".corrupt-").empty());
    EXPECT_EQ(next.GetString("PlayerData"), "{\"chapCleared\":[0,1]}");
    EXPECT_EQ(next.GetInt("Marker"), 99);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreReplaced, testing::ValuesIn(kNoticeCases),
                         [](const testing::TestParamInfo<NoticeCase>& param) { return param.param.name; });

TEST(PrefStoreReplaced, ChangesGoToTheFileTheGameOpenedWhereverItWasMoved) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    const auto moved = dir / "moved.sqlite3";
    const auto replacement = MakeReplacement(dir.Path());
    {
        PrefStore store(file);
        SaveProgress(store);
        fs::rename(file, moved);
        fs::rename(replacement, file);
        EXPECT_TRUE(store.SetInt("Marker", 2));
        EXPECT_EQ(store.GetInt("Marker"), 2);
    }
    PrefStore atThePath(file);
    EXPECT_EQ(atThePath.GetInt("Marker"), 99);
    EXPECT_EQ(atThePath.GetString("PlayerData"), "{\"chapCleared\":[0,1]}");
    PrefStore opened(moved);
    EXPECT_EQ(opened.GetInt("Marker"), 2);
    EXPECT_EQ(opened.GetString("PlayerData"), "{\"currentQuest\":39}");
}

}  // namespace
