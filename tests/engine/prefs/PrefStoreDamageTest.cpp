/*
 * Puts files in a chosen state, opens a PrefStore on them and checks what it returns, what it logs
 * and what lies in the folder afterwards. Damaged files must be moved aside byte for byte and
 * replaced by a working store, while healthy databases and tables in other layouts must stay in
 * place and take new writes. The remaining tests cover paths that cannot hold a store and writes
 * that hit a size limit. ErrorLines() hands over the lines logged since its last call, so tests
 * call it once just before the step they examine to drop earlier lines. Most tests then open a
 * second PrefStore to prove that values reached the disk.
 */
#include "engine/prefs/PrefStore.h"

#include "PrefsTestSupport.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using prefs_test::AnyContains;
using prefs_test::ErrorLines;
using prefs_test::FilesNamedLike;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

// The engine is seeded with a fixed number, so a case gets the same bytes on every run and a
// failure can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A store with enough rows to span many pages, closed cleanly so everything is in the file.
void MakeRealStore(const fs::path& file) {
    PrefStore store(file);
    // The values alone take 400 * 200 = 80,000 bytes, more than 19 pages of 4096, which leaves
    // OverwritePages room to hit pages well inside the file.
    for (int i = 0; i < 400; ++i)
        store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// Creates the file if it does not exist yet. A failed ASSERT leaves only this function, so the
// calling test still runs on.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // SQLite allocates the message only on an error. On success it stays null, which the stream
    // must not be given and sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// One way to break a store. The function gets a path where nothing exists yet and must leave the
// damaged file there; the name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamageCase; without it, failures would show the struct as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefStoreDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(PrefStoreDamage, IsMovedAsideWithItsBytesKeptAndAFreshStoreWorks) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    // SQLite finds a database's write-ahead log by adding "-wal" to the whole file name, extension
    // included.
    const fs::path log = file.string() + "-wal";
    GetParam().damage(file);
    // The bytes are taken before the store opens, because opening moves the file away and puts a
    // new one at the same path.
    const std::string damagedBytes = ReadBytes(file);
    const bool hadLog = fs::exists(log);
    const std::string logBytes = hadLog ? ReadBytes(log) : "";
    ErrorLines();

    {
        PrefStore store(file);
        std::vector<std::string> errors = ErrorLines();
        EXPECT_TRUE(AnyContains(errors, file.string())) << "no error line names the file";
        store.SetString("PlayerData", "{}");
        EXPECT_EQ(store.GetString("PlayerData"), "{}");
        EXPECT_TRUE(ErrorLines().empty());
    }

    std::vector<fs::path> kept = FilesNamedLike(dir.Path(), ".corrupt-");
    // This must be fatal, since the lines below index the first element.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadBytes(kept[0]), damagedBytes);
    const fs::path keptLog = kept[0].string() + "-wal";
    // The log must sit beside the kept file under the matching name, or SQLite could not pair the
    // two again; without a log before, none may appear.
    EXPECT_EQ(fs::exists(keptLog), hadLog);
    if (hadLog) {
        EXPECT_EQ(ReadBytes(keptLog), logBytes) << "the log of the damaged file was not kept as it was";
    }

    // The fresh store is a proper file, not a session in memory.
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetString("PlayerData"), "{}");
    // MakeRealStore wrote "key1", so getting the fallback shows that the new store starts empty
    // instead of taking over rows from the damaged file.
    EXPECT_EQ(reopened.GetString("key1", "fresh"), "fresh");
    EXPECT_TRUE(ErrorLines().empty());
}

// Replaces whole pages of 4096 bytes, counted from zero, without changing the file's length. With
// firstPage 5 and pageCount 3, bytes 20480 to 32767 change, so the database header in page 0 stays
// valid and the damage shows only further in.
void OverwritePages(const fs::path& file, int firstPage, int pageCount, unsigned seed) {
    std::string bytes = ReadBytes(file);
    // The file must reach past the last replaced page, otherwise replace() would make it longer.
    ASSERT_GT(bytes.size(), static_cast<std::size_t>(firstPage + pageCount) * 4096u);
    std::string garbage = RandomBytes(static_cast<std::size_t>(pageCount) * 4096u, seed);
    bytes.replace(static_cast<std::size_t>(firstPage) * 4096u, garbage.size(), garbage);
    WriteBytes(file, bytes);
}

const DamageCase kDamageCases[] = {
    {"Garbage", [](const fs::path& file) { WriteBytes(file, RandomBytes(8192, 1)); }},
    {"GarbageWithStaleLog",
     [](const fs::path& file) {
         WriteBytes(file, RandomBytes(8192, 2));
         // The stray log is 10 + 64 = 74 bytes long. Its presence makes the test demand that it is
         // kept too.
         WriteBytes(file.string() + "-wal", "stale log " + RandomBytes(64, 7));
     }},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "PlayerData={}\nnot a database at all\n"); }},
    {"TruncatedInTheMiddle",
     [](const fs::path& file) {
         MakeRealStore(file);
         // The header still records the full page count, so it no longer agrees with the length of
         // the file.
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"PagesOverwrittenInTheMiddle",
     [](const fs::path& file) {
         MakeRealStore(file);
         OverwritePages(file, 5, 3, 3);
     }},
    // The newest writes still sit in the log when the main file breaks: both must be kept.
    {"PagesOverwrittenWithWritesInTheLog",
     [](const fs::path& file) {
         MakeRealStore(file);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // Without this, closing the last connection would copy the log into the main file and
         // delete it, leaving nothing in the log to keep.
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         // Zero turns off the automatic checkpoint after a commit, the other way the update could
         // leave the log.
         sqlite3_wal_autocheckpoint(db, 0);
         // The pattern matches key1, key10 to key19 and key100 to key199, which is 111 rows.
         ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'newer' WHERE key LIKE 'key1%';", nullptr,
                                nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
         // This connection never sets a journal mode, so a filled log here depends on the mode the
         // store left in the file.
         ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
         OverwritePages(file, 4, 2, 4);
     }},
    {"TableWithOtherColumns",
     [](const fs::path& file) {
         RunSql(file, "CREATE TABLE prefs(name, data); INSERT INTO prefs VALUES('a', 1);");
     }},
    {"TableWithoutPrimaryKey",
     [](const fs::path& file) { RunSql(file, "CREATE TABLE prefs(key TEXT, kind TEXT, value);"); }},
    // A row of ours could never be written into it.
    {"TableWithARequiredExtraColumn",
     [](const fs::path& file) {
         RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, owner TEXT NOT NULL);");
     }},
    {"PrefsIsAView",
     [](const fs::path& file) { RunSql(file, "CREATE TABLE t(x); CREATE VIEW prefs AS SELECT x FROM t;"); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreDamage, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

TEST(PrefStoreOpen, AForeignButHealthyDatabaseKeepsItsOtherTables) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    // A valid database without a prefs table, so the store has to add its own table to a file it
    // did not create.
    RunSql(file, "CREATE TABLE notes(text); INSERT INTO notes VALUES('keep me');");
    ErrorLines();
    {
        PrefStore store(file);
        store.SetInt("PlayerFirstLogin", 1);
    }
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_TRUE(FilesNamedLike(dir.Path(), ".corrupt-").empty());
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetInt("PlayerFirstLogin"), 1);
}

// Layouts of the table that other versions of the game wrote: the entries are the player's.
struct LayoutCase {
    const char* name;
    const char* sql;
};

// Each layout holds the same two entries, which the shared test reads back. TwoColumns must stay
// at index 2, where a later test picks it. It has no kind column, so only the stored value tells
// text from a number.
const LayoutCase kOtherLayouts[] = {
    {"ExtraColumn",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, changed INTEGER);"
     "INSERT INTO prefs VALUES('PlayerData','text','{\"currentChapter\":2}',5),"
     "('PlayerFirstLogin','int',1,5);"},
    {"ExtraColumnWithADefault",
     "CREATE TABLE prefs(source TEXT NOT NULL DEFAULT 'game', key TEXT PRIMARY KEY, kind TEXT, value);"
     "INSERT INTO prefs VALUES('game','PlayerData','text','{\"currentChapter\":2}'),"
     "('game','PlayerFirstLogin','int',1);"},
    {"TwoColumns",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
     "INSERT INTO prefs VALUES('PlayerData','{\"currentChapter\":2}'),('PlayerFirstLogin',1);"},
};

class PrefStoreOtherLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(PrefStoreOtherLayout, IsKeptWithItsEntriesAndTakesNewWrites) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    RunSql(file, GetParam().sql);
    // The log is not read again until the store has closed, so the later check covers opening,
    // reading and writing together.
    ErrorLines();
    {
        PrefStore store(file);
        EXPECT_EQ(store.GetString("PlayerData"), "{\"currentChapter\":2}");
        EXPECT_EQ(store.GetInt("PlayerFirstLogin"), 1);
        EXPECT_TRUE(store.SetString("PlayerSetting", "{\"isReview\":true}"));
        // This overwrites an entry that came with the old layout, while the line before adds a new
        // one; both kinds of write must work.
        EXPECT_TRUE(store.SetInt("PlayerFirstLogin", 7));
    }
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_TRUE(FilesNamedLike(dir.Path(), ".corrupt-").empty());
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetString("PlayerData"), "{\"currentChapter\":2}");
    EXPECT_EQ(reopened.GetString("PlayerSetting"), "{\"isReview\":true}");
    EXPECT_EQ(reopened.GetInt("PlayerFirstLogin"), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreOtherLayout, testing::ValuesIn(kOtherLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& param) { return param.param.name; });

TEST(PrefStoreOtherLayout, TheTwoColumnTableBecomesTheAgreedLayout) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    RunSql(file, kOtherLayouts[2].sql);
    { PrefStore store(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // sqlite_schema holds the text of the CREATE statement, so the comparison below is exact down
    // to the spaces.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = 'prefs';", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(
        reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('text','int')), value)");
    // The column text belongs to the statement and dies with it, so this follows the comparison.
    // It must also come before sqlite3_close, which refuses to close while a statement is open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(PrefStoreOpen, AnUnusablePathFallsBackToMemoryWithAnError) {
    TempDir dir;
    WriteBytes(dir / "plainfile", "x");
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        fs::path file;
    };
    const Case cases[] = {
        {"parent is a file", dir / "plainfile" / "prefs.sqlite3"},
        {"path is a folder", dir / "folder"},
        {"empty path", fs::path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLines();
        PrefStore store(c.file);
        std::vector<std::string> errors = ErrorLines();
        EXPECT_FALSE(errors.empty());
        EXPECT_TRUE(AnyContains(errors, c.file.string()));
        store.SetString("k", "kept for this run");
        EXPECT_EQ(store.GetString("k"), "kept for this run");
    }
    // What stood in the way must be left as it was, neither replaced by a store nor moved aside.
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(ReadBytes(dir / "plainfile"), "x");
}

// The store read nothing from such a file, so it never writes there later; the player is told
// that the changes of this run are lost when the game ends, not that they are written later.
TEST(PrefStoreOpen, AStoreThatFellBackToMemorySaysItsChangesAreLostAtTheEnd) {
    TempDir dir;
    WriteBytes(dir / "plainfile", "x");
    fs::create_directory(dir / "folder");
    const fs::path files[] = {dir / "plainfile" / "prefs.sqlite3", dir / "folder", "/dev/null", fs::path()};
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        ErrorLines();
        PrefStore store(file);
        EXPECT_TRUE(AnyContains(ErrorLines(), "changes are lost when the game ends"));
        engine::PrefWriteResult write = store.SetInt("PlayerFirstLogin", 1);
        EXPECT_TRUE(write.kept);
        EXPECT_NE(write.error.find("the change is kept for this run only and lost when the game ends"),
                  std::string::npos)
            << write.error;
        EXPECT_EQ(write.error.find("written"), std::string::npos) << write.error;
    }
}

// A full disk, made real with a file size limit in a child process.
TEST(PrefStoreWriteFailure, AFullDiskLogsTheKeyAndEarlierValuesStay) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    {
        PrefStore store(file);
        store.SetString("PlayerData", "small");
    }
    // The limit is set in a child because a lowered hard limit cannot be raised again without
    // privilege and would hamper every later test in this process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::log::SetEchoToStderr(false);
        // By default this signal kills a process that writes past its file size limit; when
        // ignored, the write fails with an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is 262,144 bytes for any one file, a quarter of the 1 MiB value written below.
        rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        PrefStore store(file);
        ErrorLines();
        store.SetString("Huge", std::string(1024 * 1024, 'h'));
        std::vector<std::string> errors = ErrorLines();
        // Exit codes: 10 for a missing, extra or unnamed error, 11 if the failed value is visible,
        // 12 if the earlier value is lost, 13 if small writes no longer work.
        if (errors.size() != 1 || !AnyContains(errors, "'Huge'")) _exit(10);
        if (store.HasKey("Huge")) _exit(11);
        if (store.GetString("PlayerData") != "small") _exit(12);
        store.SetString("PlayerData", "still writable");
        if (store.GetString("PlayerData") != "still writable") _exit(13);
        // _exit skips destructors, so the child's copy of the temporary folder is not torn down
        // under the parent. The child's store is not closed either, so the parent reads what the
        // writes themselves left on disk.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the writer crashed on a full disk";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child above";

    PrefStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("Huge"));
    EXPECT_EQ(reopened.GetString("PlayerData"), "still writable");
}

}  // namespace
