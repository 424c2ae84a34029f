#include "engine/prefs/PrefStore.h"

#include "PrefsTestSupport.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::PrefEntry;
using engine::PrefKind;
using engine::PrefStore;
using prefs_test::ErrorLines;
using prefs_test::TempDir;

// Every behaviour must hold for the file store and for the in-memory store the game falls
// back to, so the cases run against both.
class PrefStoreRoundTrip : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ErrorLines();
        store_ =
            std::make_unique<PrefStore>(GetParam() ? dir_ / "prefs.sqlite3" : fs::path(PrefStore::kInMemory));
    }
    TempDir dir_;
    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefStoreRoundTrip, TextAndIntEntriesKeepTheirKindAndValue) {
    PrefStore& store = *store_;
    const std::string withNul("a\0b", 3);
    store.SetString("PlayerData", R"({"currentChapter":1,"chapCleared":[0]})");
    store.SetString("utf8", "Kapitel \xc3\xbc \xe2\x9c\x93");
    store.SetString("nul", withNul);
    store.SetString("empty", "");
    store.SetInt("PlayerFirstLogin", 1);
    store.SetInt("big", std::numeric_limits<std::int64_t>::min());

    EXPECT_EQ(store.GetString("PlayerData"), R"({"currentChapter":1,"chapCleared":[0]})");
    EXPECT_EQ(store.GetString("utf8"), "Kapitel \xc3\xbc \xe2\x9c\x93");
    EXPECT_EQ(store.GetString("nul"), withNul);
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetInt("PlayerFirstLogin"), 1);

    std::optional<PrefEntry> big = store.Get("big");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->kind, PrefKind::Int);
    EXPECT_EQ(big->integer, std::numeric_limits<std::int64_t>::min());
    std::optional<PrefEntry> empty = store.Get("empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->kind, PrefKind::Text);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_P(PrefStoreRoundTrip, ReadsOfTheWrongKindOrMissingKeysGiveTheFallback) {
    PrefStore& store = *store_;
    store.SetString("text", "12");
    store.SetInt("int", 12);
    store.SetInt("huge", std::int64_t{1} << 40);

    struct Case {
        const char* key;
        std::string text;
        int integer;
    };
    const Case cases[] = {
        {"text", "12", -1},     // text that looks like a number is still text
        {"int", "fb", 12},      // an integer is not text
        {"huge", "fb", -1},     // does not fit an int
        {"missing", "fb", -1},  // absent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetString(c.key, "fb"), c.text);
        EXPECT_EQ(store.GetInt(c.key, -1), c.integer);
    }
    EXPECT_FALSE(store.Get("missing"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_P(PrefStoreRoundTrip, OverwriteReplacesKindAndDeleteRemoves) {
    PrefStore& store = *store_;
    store.SetString("k", "first");
    store.SetInt("k", 7);
    EXPECT_EQ(store.Get("k")->kind, PrefKind::Int);
    EXPECT_EQ(store.GetString("k", "fb"), "fb");
    store.SetString("k", "second");
    EXPECT_EQ(store.GetString("k"), "second");
    EXPECT_EQ(store.GetInt("k", -1), -1);

    store.SetInt("other", 3);
    store.DeleteKey("k");
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_TRUE(store.HasKey("other"));
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_P(PrefStoreRoundTrip, KeysAndValuesAreNeverReadAsSql) {
    PrefStore& store = *store_;
    const std::string hostile = "x'); DROP TABLE prefs; --";
    store.SetString(hostile, hostile);
    store.SetString("plain", "still here");
    EXPECT_EQ(store.GetString(hostile), hostile);
    EXPECT_EQ(store.GetString("plain"), "still here");
    store.DeleteKey("' OR '1'='1");
    EXPECT_TRUE(store.HasKey("plain"));
}

// The browser page copies the file to lasting storage when this count moves, so a write that
// returned must move it and a read must not.
TEST_P(PrefStoreRoundTrip, CommitCountMovesWithEveryCommittedWriteOnly) {
    PrefStore& store = *store_;
    EXPECT_EQ(store.CommitCount(), 0u);
    store.SetString("PlayerSetting", "{}");
    store.SetInt("PlayerFirstLogin", 1);
    store.SetInt("PlayerFirstLogin", 2);
    EXPECT_EQ(store.CommitCount(), 3u);
    store.GetString("PlayerSetting");
    store.Entries();
    EXPECT_EQ(store.CommitCount(), 3u);
    store.DeleteKey("PlayerFirstLogin");
    EXPECT_EQ(store.CommitCount(), 4u);
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefStoreRoundTrip, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "File" : "Memory";
                         });

TEST(PrefStoreFile, ReopenKeepsValuesAndTheFileHasTheAgreedLayout) {
    TempDir dir;
    const auto file = dir / "nested" / "deeper" / "prefs.sqlite3";
    {
        PrefStore store(file);
        EXPECT_EQ(store.File(), file);
        store.SetString("PlayerSetting", R"({"isBGMusicAllowed":true})");
        store.SetInt("PlayerFirstLogin", 1);
        store.SetInt("gone", 5);
        store.DeleteKey("gone");
    }
    {
        PrefStore store(file);
        EXPECT_EQ(store.GetString("PlayerSetting"), R"({"isBGMusicAllowed":true})");
        EXPECT_EQ(store.GetInt("PlayerFirstLogin"), 1);
        EXPECT_FALSE(store.HasKey("gone"));
    }

    // Outside tools read the file directly, so its layout is part of the contract.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    auto single = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    };
    EXPECT_EQ(single("PRAGMA journal_mode;"), "wal");
    EXPECT_EQ(
        single("SELECT sql FROM sqlite_schema WHERE name = 'prefs';"),
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('text','int')), value)");
    EXPECT_EQ(
        single(
            "SELECT kind || ':' || typeof(value) || ':' || value FROM prefs WHERE key = 'PlayerFirstLogin';"),
        "int:integer:1");
    EXPECT_EQ(single("SELECT kind || ':' || typeof(value) FROM prefs WHERE key = 'PlayerSetting';"),
              "text:text");
    sqlite3_close(db);
    EXPECT_TRUE(ErrorLines().empty());
}

// The main connection never checkpoints, so the database file itself only learns of new
// writes when the helper thread copies the log back. A copy of the bare file (without its
// log) shows whether that has happened.
bool BareFileHolds(const fs::path& file, const fs::path& scratch, const std::string& key) {
    std::error_code ec;
    fs::remove(scratch, ec);
    fs::copy_file(file, scratch, ec);
    if (ec) return false;
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?1;", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            found = sqlite3_step(statement) == SQLITE_ROW;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(scratch.string() + suffix, ec);
    return found;
}

// The helper thread works on its own timers: polls what it should bring about, for up to 10 s.
template <typename Condition>
bool HelperEventually(Condition done) {
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done()) return true;
    }
    return false;
}

TEST(PrefStoreFile, TheLogIsCopiedBackInTheBackgroundAfterManyWritesOrAQuietSpell) {
    // 5 writes only reach the file through the idle timer, 450 also through the commit count.
    for (int writes : {5, 450}) {
        SCOPED_TRACE(writes);
        TempDir dir;
        const auto file = dir / "prefs.sqlite3";
        PrefStore store(file);
        for (int i = 0; i < writes; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        const std::string last = "key" + std::to_string(writes - 1);

        EXPECT_TRUE(HelperEventually([&] { return BareFileHolds(file, dir / "copy.sqlite3", last); }))
            << "the database file never received the logged writes";
        EXPECT_EQ(store.GetString(last), std::string(200, 'v'));
    }
}

// A burst never leaves the helper thread a quiet moment to start the log over; the log must
// stay bounded anyway (it once reached 210 MB over this burst).
TEST(PrefStoreFile, TheLogStaysBoundedUnderABurstOfWrites) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    const fs::path log = file.string() + "-wal";
    const std::string value(2048, 'b');
    std::uintmax_t largestLog = 0;
    int notWritten = 0;
    {
        PrefStore store(file);
        for (int i = 0; i < 50000; ++i) {
            notWritten += !store.SetString("key" + std::to_string(i % 500), value + std::to_string(i));
            if (i % 500 == 499) largestLog = std::max(largestLog, fs::file_size(log));
        }
        EXPECT_EQ(store.KeptWriteCount(), static_cast<std::size_t>(0)) << notWritten << " writes were kept";
    }
    EXPECT_LT(largestLog, 8u * 1024 * 1024);
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetString("key0"), value + "49500");
    EXPECT_EQ(reopened.GetString("key499"), value + "49999");
}

// Once the game pauses, the helper starts the grown log over, and SQLite cuts it back to the
// store's 1 MB journal limit; a game that saves in bursts and then rests keeps a small log.
TEST(PrefStoreFile, AfterABurstAPauseCutsTheLogBack) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    const fs::path log = file.string() + "-wal";
    PrefStore store(file);
    const std::string value(2048, 'p');
    // The game's own catch-up also starts the log over every few megabytes: stop the burst
    // when the log has just grown past the limit again.
    int written = 0;
    for (; written < 50000 && fs::file_size(log) <= 1536u * 1024; ++written)
        store.SetString("key" + std::to_string(written % 300), value + std::to_string(written));
    ASSERT_GT(fs::file_size(log), 1536u * 1024) << "the burst should have grown the log past its limit";

    EXPECT_TRUE(HelperEventually([&] { return fs::file_size(log) <= 1024u * 1024; }))
        << "the log stayed at " << fs::file_size(log) << " bytes";
    EXPECT_EQ(store.KeptWriteCount(), static_cast<std::size_t>(0));
    const int last = written - 1;
    EXPECT_EQ(store.GetString("key" + std::to_string(last % 300)), value + std::to_string(last));
}

}  // namespace
