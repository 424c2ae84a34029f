// Reaching the store's file when another program holds it, when it can only be read, and
// writes that fail: none of them may cost the player saved progress or report success.
#include "engine/prefs/PrefStore.h"

#include "PrefsTestSupport.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using prefs_test::AnyContains;
using prefs_test::ErrorLines;
using prefs_test::FilesNamedLike;
using prefs_test::TempDir;

// A connection of "another program": SQLite's locks work between connections of one process
// just as between processes.
class OtherProgram {
  public:
    // No busy timeout is set, so a statement that meets a lock of the store fails at once instead
    // of waiting. The check is EXPECT because ASSERT returns, which a constructor cannot do that
    // way.
    explicit OtherProgram(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    // Closing rolls back an open transaction and lets go of its locks. Copies are forbidden below
    // because two objects would close one handle.
    ~OtherProgram() { sqlite3_close(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs several statements separated by semicolons in order and stops at the first that fails.
    // A transaction begun here stays open until a later call ends it.
    void Run(const char* sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
    }

  private:
    sqlite3* db_ = nullptr;
};

// Calls the frame-loop retry the way frames would, until nothing is kept or two seconds pass.
void RetryLikeFrames(PrefStore& store) {
    // 200 rounds of 10 ms make the two seconds. The loop ends quietly when time runs out, so
    // callers check KeptWriteCount() themselves.
    for (int frame = 0; frame < 200 && store.KeptWriteCount() > 0; ++frame) {
        store.RetryKeptWrites();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void MakeStoreWithProgress(const fs::path& file) {
    PrefStore store(file);
    ASSERT_TRUE(store.SetString("PlayerData", "{\"currentChapter\":3}"));
    ASSERT_TRUE(store.SetInt("PlayerFirstLogin", 1));
}

// Each way another program can keep every other connection out of the file for a while.
struct LockCase {
    const char* name;
    const char* takeLock;     // run on the other program's connection
    const char* releaseLock;  // likewise
};

// The first entry leaves write-ahead logging because there BEGIN EXCLUSIVE still lets readers in,
// while with a rollback journal it shuts them out. The second keeps the log but uses the exclusive
// locking mode, which bars other connections altogether. The test of a longer lock uses index 0,
// so the order matters.
const LockCase kStartUpLocks[] = {
    {"ExclusiveTransactionOnARollbackJournal", "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", "COMMIT;"},
    {"ExclusiveLockingModeOnTheLog",
     "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('x','int',1);", "ROLLBACK;"},
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefStoreStartUpLock : public testing::TestWithParam<LockCase> {};

TEST_P(PrefStoreStartUpLock, AMomentaryLockIsWaitedForAndTheSavedProgressIsRead) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    MakeStoreWithProgress(file);
    ErrorLines();

    auto other = std::make_unique<OtherProgram>(file);
    other->Run(GetParam().takeLock);
    // The constructor below blocks this thread while it waits, so another thread has to release
    // the lock.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        other->Run(GetParam().releaseLock);
        other.reset();  // an exclusive locking mode lets go only when the program closes the file
    });
    PrefStore store(file);
    // The thread uses the connection and the test's locals, so it must finish before they go out
    // of scope; destroying a joinable std::thread would end the program.
    release.join();

    EXPECT_EQ(store.GetString("PlayerData"), "{\"currentChapter\":3}");
    EXPECT_EQ(store.GetInt("PlayerFirstLogin"), 1);
    EXPECT_TRUE(store.SetString("PlayerData", "{\"currentChapter\":4}"));
    // A lock that goes away within the wait is no failure, so nothing may be logged from opening
    // through to the write.
    EXPECT_TRUE(ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreStartUpLock, testing::ValuesIn(kStartUpLocks),
                         [](const testing::TestParamInfo<LockCase>& param) { return param.param.name; });

TEST(PrefStoreStartUpLock, ALongerLockIsRetriedWhileTheGameRunsAndKeptWritesLand) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    MakeStoreWithProgress(file);
    ErrorLines();

    auto other = std::make_unique<OtherProgram>(file);
    other->Run(kStartUpLocks[0].takeLock);
    PrefStore store(file);  // gives up waiting after a moment
    EXPECT_TRUE(AnyContains(ErrorLines(), file.string()));

    engine::PrefWriteResult kept = store.SetInt("removed_interstitial_ads", 1);
    EXPECT_FALSE(kept.written);
    EXPECT_TRUE(kept.kept);
    EXPECT_NE(kept.error.find("'removed_interstitial_ads'"), std::string::npos) << kept.error;
    EXPECT_EQ(store.GetInt("removed_interstitial_ads"), 1) << "the run must see its own change";
    // A retry while the lock is still held must neither drop the write nor queue it twice, so the
    // count stays at 1.
    store.RetryKeptWrites();
    EXPECT_EQ(store.KeptWriteCount(), 1u);

    other->Run(kStartUpLocks[0].releaseLock);
    other.reset();
    RetryLikeFrames(store);
    EXPECT_EQ(store.KeptWriteCount(), 0u);
    // The store could not read this value when it opened, so it shows that landing the kept write
    // also brought in the saved entries without wiping them.
    EXPECT_EQ(store.GetString("PlayerData"), "{\"currentChapter\":3}") << "the file is read once reached";

    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetInt("removed_interstitial_ads"), 1);
    EXPECT_EQ(reopened.GetInt("PlayerFirstLogin"), 1);
}

// Another program holding the write lock (a second copy of the game, a backup tool).
TEST(PrefStoreWriteFailure, WritesUnderAHeldLockFailAreKeptAndLandOnceItIsGone) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    PrefStore store(file);
    ASSERT_TRUE(store.SetString("PlayerData", "before"));
    ASSERT_TRUE(store.SetString("PlayerSetting", "settings"));

    OtherProgram other(file);
    // IMMEDIATE takes the write lock at once, and the open transaction holds it until the ROLLBACK
    // below, which also removes the row 'x'.
    other.Run("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x','int',1);");
    ErrorLines();
    // The three calls cover overwriting, adding and deleting. A braced list is evaluated from left
    // to right, so the writes happen in this order.
    const engine::PrefWriteResult results[] = {store.SetString("PlayerData", "during"),
                                               store.SetInt("PlayerFirstLogin", 1),
                                               store.DeleteKey("PlayerSetting")};
    for (const engine::PrefWriteResult& result : results) {
        EXPECT_FALSE(result.written);
        EXPECT_TRUE(result.kept);
        EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    }
    std::vector<std::string> errors = ErrorLines();
    // Each failed write logs exactly one line, and the checks below tie the lines to their keys.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(AnyContains(errors, "'PlayerData'"));
    EXPECT_TRUE(AnyContains(errors, "'PlayerFirstLogin'"));
    EXPECT_TRUE(AnyContains(errors, "'PlayerSetting'"));
    // Reads must show the kept changes, including the deletion, although the file still holds the
    // old values.
    EXPECT_EQ(store.GetString("PlayerData"), "during");
    EXPECT_FALSE(store.HasKey("PlayerSetting"));

    other.Run("ROLLBACK;");
    RetryLikeFrames(store);
    EXPECT_EQ(store.KeptWriteCount(), 0u);
    // A fresh write after the kept ones must win: the file ends with "after", not with the
    // "during" that waited in between.
    EXPECT_TRUE(store.SetString("PlayerData", "after"));

    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetString("PlayerData"), "after");
    EXPECT_EQ(reopened.GetInt("PlayerFirstLogin"), 1);
    EXPECT_FALSE(reopened.HasKey("PlayerSetting"));
}

// An update reads and writes in one transaction. Kept behind another program's lock, it is
// worked out again when it lands, against what that program stored meanwhile.
TEST(PrefStoreWriteFailure, AKeptUpdateIsWorkedOutAgainstWhatWasStoredMeanwhile) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    PrefStore store(file);
    ASSERT_TRUE(store.SetString("PlayerData", "before"));
    // An absent key arrives as an empty optional and gives "none+mine". The function depends on
    // its argument alone, which matters because a kept update runs it again.
    auto appendMine = [](const std::optional<std::string>& stored) {
        return stored.value_or("none") + "+mine";
    };
    ASSERT_TRUE(store.UpdateString("PlayerData", appendMine));
    EXPECT_EQ(store.GetString("PlayerData"), "before+mine");
    ASSERT_TRUE(store.UpdateString("Missing", appendMine));
    EXPECT_EQ(store.GetString("Missing"), "none+mine");

    OtherProgram other(file);
    other.Run("BEGIN IMMEDIATE; UPDATE prefs SET value = 'theirs' WHERE key = 'PlayerData';");
    engine::PrefWriteResult kept = store.UpdateString("PlayerData", appendMine);
    EXPECT_FALSE(kept.written);
    EXPECT_TRUE(kept.kept);
    // The other program's change is not committed yet, so the update starts from "before+mine" and
    // the run sees "before+mine+mine" for now.
    EXPECT_EQ(store.GetString("PlayerData"), "before+mine+mine");
    other.Run("COMMIT;");
    RetryLikeFrames(store);
    EXPECT_EQ(store.KeptWriteCount(), 0u);

    PrefStore reopened(file);
    // On landing, the function ran again on the committed "theirs". Storing the earlier result
    // instead would have put "before+mine+mine" over the other program's change.
    EXPECT_EQ(reopened.GetString("PlayerData"), "theirs+mine");
}

// A write still kept when the store closes is waited for a moment longer, not dropped.
TEST(PrefStoreWriteFailure, AWriteKeptAtCloseLandsWhenTheLockGoesSoonAfter) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    auto store = std::make_unique<PrefStore>(file);
    ASSERT_TRUE(store->SetInt("progress", 41));
    OtherProgram other(file);
    other.Run("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x','int',1);");
    ASSERT_TRUE(store->SetInt("progress", 42).kept);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.Run("ROLLBACK;");
    });
    // The destructor starts while the lock is still held, about 200 ms before its release, and has
    // to wait for it. If it gave up at once, the reopened store would read 41.
    store.reset();
    release.join();
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetInt("progress"), 42);
}

TEST(PrefStoreWriteFailure, AWriteTheDatabaseRefusesIsReturnedAndNotKept) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    PrefStore store(file);
    ASSERT_TRUE(store.SetString("PlayerData", "before"));
    {
        // The scope closes this connection before the write, so the refusal comes from the trigger
        // and not from a lock. The trigger is stored in the database file and therefore acts on
        // the store's connection as well.
        OtherProgram other(file);
        other.Run(
            "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused by trigger'); "
            "END;");
    }
    ErrorLines();
    engine::PrefWriteResult refused = store.SetString("PlayerData", "after");
    EXPECT_FALSE(refused.written);
    // A lock goes away, but this refusal would meet each retry again, so the write is reported as
    // failed and the old value stays visible.
    EXPECT_FALSE(refused.kept);
    EXPECT_NE(refused.error.find("refused by trigger"), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find("'PlayerData'"), std::string::npos) << refused.error;
    EXPECT_TRUE(AnyContains(ErrorLines(), "refused by trigger"));
    EXPECT_EQ(store.GetString("PlayerData"), "before");
    EXPECT_EQ(store.KeptWriteCount(), 0u);
}

// Runs `body` as a user without the right to write what root made read-only (root may write
// anything), in a child; its exit code is the first failed step.
int RunUnprivileged(const fs::path& dir, const std::function<int()>& body) {
    const uid_t nobody = 65534;
    if (geteuid() == 0) {
        // The new user must own the files for the owner permission bits to apply to it. The
        // iterator does not yield the folder itself, which is why that is handed over separately.
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            EXPECT_EQ(chown(entry.path().c_str(), nobody, nobody), 0);
        EXPECT_EQ(chown(dir.c_str(), nobody, nobody), 0);
    }
    pid_t child = fork();
    if (child == 0) {
        engine::log::SetEchoToStderr(false);
        // The group has to change first, because after setuid the process no longer has the right
        // to change it.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

struct ReadOnlyCase {
    const char* name;
    bool writeAheadLog;
    bool folderReadOnly;  // else the file itself is read-only
};

// With a write-ahead log SQLite needs companion files beside the database, so a read-only folder
// gets in the way even when the file itself is writable. The other two cases lock the file and
// differ in journal mode.
const ReadOnlyCase kReadOnlyCases[] = {
    {"WalStoreInAReadOnlyFolder", true, true},
    {"ReadOnlyWalStore", true, false},
    {"ReadOnlyRollbackStore", false, false},
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefStoreReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PrefStoreReadOnly, TheSavedProgressIsReadAndChangesAreKeptForTheRun) {
    TempDir dir;
    const auto folder = dir / "store";
    fs::create_directory(folder);
    const auto file = folder / "prefs.sqlite3";
    MakeStoreWithProgress(file);
    // The temporary connection closes at the end of this statement. The store is already closed by
    // then, so nothing blocks the change of journal mode, which the file remembers.
    if (!GetParam().writeAheadLog) OtherProgram(file).Run("PRAGMA journal_mode=DELETE;");
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::others_read);
    // The call replaces the old permissions: the owner gets read and write when only the folder is
    // locked, otherwise read alone.
    fs::permissions(file, fs::perms::owner_read | fs::perms::others_read |
                              (GetParam().folderReadOnly ? fs::perms::owner_write : fs::perms::none));
    if (GetParam().folderReadOnly) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    }
    const std::string before = prefs_test::ReadBytes(file);

    // The returned number names the first failed step: 1 for the log line, 2 and 3 for the saved
    // values, 4 for the write's result, 5 for reading the change back. The store is local to the
    // body, so it also closes inside the child.
    int failedStep = RunUnprivileged(dir.Path(), [&] {
        ErrorLines();
        PrefStore store(file);
        std::vector<std::string> errors = ErrorLines();
        if (!AnyContains(errors, "can only be read")) return 1;
        if (store.GetString("PlayerData") != "{\"currentChapter\":3}") return 2;
        if (store.GetInt("PlayerFirstLogin") != 1) return 3;
        engine::PrefWriteResult write = store.SetString("PlayerData", "{\"currentChapter\":4}");
        if (write.written || !write.kept || write.error.find("'PlayerData'") == std::string::npos) return 4;
        if (store.GetString("PlayerData") != "{\"currentChapter\":4}") return 5;
        return 0;
    });
    EXPECT_EQ(failedStep, 0) << "see the steps in the child above";

    // Without write permission on the folder, an ordinary user could not remove the files in it
    // when the test cleans up.
    fs::permissions(folder, fs::perms::owner_all);
    // The change was kept for the child's run only, so the file must match its earlier bytes
    // exactly, and a file that is merely read-only must not be treated as damaged.
    EXPECT_EQ(prefs_test::ReadBytes(file), before);
    EXPECT_TRUE(FilesNamedLike(folder, ".corrupt-").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreReadOnly, testing::ValuesIn(kReadOnlyCases),
                         [](const testing::TestParamInfo<ReadOnlyCase>& param) { return param.param.name; });

}  // namespace
