#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another process briefly holding the file, short enough that a
// stuck one costs a single noticeable hitch rather than a frozen game.
constexpr auto kBusyGiveUp = std::chrono::milliseconds(100);

// SQLite's own checkpoint runs inside whichever commit crosses its threshold and costs that
// write ~10 ms. We copy the log back from a helper thread instead: after this many commits,
// or after a quiet second with anything left uncopied.
constexpr int kCommitsPerCheckpoint = 200;
constexpr auto kIdleCheckpointDelay = std::chrono::seconds(1);

// After a burst of writes the log may have grown to megabytes; once it starts over, the file
// is cut back to this size instead of keeping its peak.
constexpr const char* kConnectionSettings = "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576;";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
    "('text','int')), value);";

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A cached statement must be reset after every use, or it keeps a read transaction open
// and the helper thread can never finish copying the log back.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void BindText(int index, std::string_view text) {
        // An empty view may carry a null pointer, which SQLite would store as NULL.
        const char* data = text.data() ? text.data() : "";
        sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    int Step() { return sqlite3_step(statement_); }
    sqlite3_stmt* Raw() const { return statement_; }

  private:
    sqlite3_stmt* statement_;
};

// SQLite's built-in busy handler sleeps a whole millisecond at its first retry. The only
// lock holder we expect is our own helper thread, for a fraction of that, so poll in short,
// growing steps instead.
int WaitBriefly(void*, int attempt) {
    thread_local std::chrono::steady_clock::time_point waitingSince;
    auto now = std::chrono::steady_clock::now();
    if (attempt == 0) waitingSince = now;
    if (now - waitingSince > kBusyGiveUp) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(10 << std::min(attempt, 7), 1000)));
    return 1;
}

Connection OpenConnection(const std::string& path, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_handler(db.get(), WaitBriefly, nullptr);
    return db;
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Health { Healthy, Damaged, Unusable };

struct Diagnosis {
    Health health = Health::Healthy;
    std::string detail;
};

Diagnosis Failure(sqlite3* db, int rc) {
    return {IsDamage(rc) ? Health::Damaged : Health::Unusable, sqlite3_errmsg(db)};
}

// Reads every page before anything is written, so a damaged file is recognised while its
// bytes are still exactly what the player had.
Diagnosis CheckPages(sqlite3* db) {
    int rc = SQLITE_OK;
    Statement check = Prepare(db, "PRAGMA quick_check(1);", rc);
    if (rc != SQLITE_OK) return Failure(db, rc);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Failure(db, rc);
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") return {Health::Damaged, verdict};
    return {};
}

// A file whose "prefs" is not our table belongs to someone else's layout; we would only
// fail on every read and write, so it is treated like a damaged file.
Diagnosis CheckTableShape(sqlite3* db) {
    int rc = SQLITE_OK;
    Statement kind = Prepare(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs';", rc);
    if (rc != SQLITE_OK) return Failure(db, rc);
    rc = sqlite3_step(kind.get());
    if (rc == SQLITE_DONE) return {};  // no table yet: a new or foreign-but-harmless file
    if (rc != SQLITE_ROW) return Failure(db, rc);
    if (std::string type = ColumnText(kind.get(), 0); type != "table") {
        return {Health::Damaged, "'prefs' is a " + type + ", not a table"};
    }

    Statement columns = Prepare(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid;", rc);
    if (rc != SQLITE_OK) return Failure(db, rc);
    struct Column {
        std::string name;
        bool primaryKey;
    };
    std::vector<Column> found;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        found.push_back({ColumnText(columns.get(), 0), sqlite3_column_int(columns.get(), 1) != 0});
    }
    if (rc != SQLITE_DONE) return Failure(db, rc);
    bool expected = found.size() == 3 && found[0].name == "key" && found[0].primaryKey &&
                    found[1].name == "kind" && !found[1].primaryKey && found[2].name == "value" &&
                    !found[2].primaryKey;
    if (!expected) {
        std::string names;
        for (const Column& column : found)
            names += (names.empty() ? "" : ",") + column.name;
        return {Health::Damaged, "table 'prefs' has the columns (" + names + ")"};
    }
    return {};
}

Diagnosis Examine(sqlite3* db) {
    Diagnosis pages = CheckPages(db);
    if (pages.health != Health::Healthy) return pages;
    return CheckTableShape(db);
}

std::string UtcTimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// The companion files present before we touched the database; the others were made by our
// own look at it and hold nothing of the player's.
std::vector<std::string> ExistingCompanions(const fs::path& file) {
    std::vector<std::string> existing;
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(file.string() + suffix, ec)) existing.emplace_back(suffix);
    }
    return existing;
}

// Keeps the damaged file and its companions under one new base name, so the set can still be
// opened together for a rescue: SQLite finds "<name>-wal" beside "<name>".
std::optional<fs::path> MoveAside(const fs::path& file, const std::vector<std::string>& companions,
                                  std::string& error) {
    std::string base = file.string() + ".corrupt-" + UtcTimeStamp();
    std::string target = base;
    std::error_code ec;
    for (int attempt = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++attempt) {
        target = base + "-" + std::to_string(attempt);
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = file.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        if (std::find(companions.begin(), companions.end(), suffix) == companions.end()) {
            fs::remove(companion, ec);
            continue;
        }
        fs::rename(companion, target + suffix, ec);
        if (ec) log::Error("Preference store: could not move {} aside: {}", companion.string(), ec.message());
    }
    return fs::path(target);
}

// Copies the write-ahead log back into the database file on its own connection and thread,
// so the game's writes only ever append to the log. A passive checkpoint never takes the
// write lock and never drops a committed frame, so durability is unchanged.
//
// Copying alone never shrinks the log: SQLite starts it over only when a writer begins on a
// fully copied log, and that writer must then fsync the new log header. Left to the game's
// next save, that fsync (usually ~0.1 ms, at times several) would land on the main thread. So
// once a checkpoint has caught up while the game is quiet, this thread makes a tiny write of
// its own that starts the log over and pays for the fsync here.
class WalCheckpointer {
  public:
    WalCheckpointer(Connection db, std::string fileName)
        : db_(std::move(db)), fileName_(std::move(fileName)), thread_([this] { Run(); }) {}

    ~WalCheckpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called by the writer after each commit; costs a lock only every N commits.
    void NoteCommit() {
        int pending = commitsPending_.fetch_add(1, std::memory_order_relaxed) + 1;
        if (pending % kCommitsPerCheckpoint != 0) return;
        {
            std::lock_guard lock(mutex_);
            requested_ = true;
        }
        wake_.notify_one();
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, kIdleCheckpointDelay, [this] { return stopping_ || requested_; });
            if (stopping_) break;
            requested_ = false;
            if (commitsPending_.exchange(0, std::memory_order_relaxed) == 0) continue;
            lock.unlock();
            if (Checkpoint() && commitsPending_.load(std::memory_order_relaxed) == 0) StartLogOver();
            lock.lock();
        }
    }

    // True when every frame of the log is now in the database file.
    bool Checkpoint() {
        int logFrames = 0;
        int copiedFrames = 0;
        int rc = sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                           &copiedFrames);
        // Busy only means another process is checkpointing the same file right now.
        if (rc != SQLITE_OK) {
            if ((rc & 0xff) != SQLITE_BUSY) ReportOnce("copying the write-ahead log back");
            return false;
        }
        return logFrames > 0 && copiedFrames == logFrames;
    }

    // Rewrites the header field reserved for applications with its own value: a change of
    // nothing, but a write, and the first write on a fully copied log starts it over. Should
    // the game write first, it simply starts the log over itself.
    void StartLogOver() {
        sqlite3_stmt* raw = nullptr;
        int version = 0;
        if (sqlite3_prepare_v2(db_.get(), "PRAGMA user_version;", -1, &raw, nullptr) == SQLITE_OK &&
            sqlite3_step(raw) == SQLITE_ROW) {
            version = sqlite3_column_int(raw, 0);
        }
        sqlite3_finalize(raw);
        std::string rewrite = "PRAGMA user_version = " + std::to_string(version) + ";";
        int rc = sqlite3_exec(db_.get(), rewrite.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) ReportOnce("starting the write-ahead log over");
    }

    void ReportOnce(std::string_view what) {
        if (reportedFailure_) return;
        reportedFailure_ = true;
        log::Error("Preference store {}: {} failed: {}", fileName_, what, sqlite3_errmsg(db_.get()));
    }

    Connection db_;
    std::string fileName_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool requested_ = false;
    bool reportedFailure_ = false;
    std::atomic<int> commitsPending_{0};
    std::thread thread_;  // last, so it starts after everything it uses exists
};

}  // namespace

class PrefStore::Impl {
  public:
    explicit Impl(const fs::path& file) : name_(file.string()) {
        if (file == fs::path(kInMemory)) {
            OpenInMemory();
            return;
        }
        if (file.empty()) {
            log::Error("Preference store: no file name given; keeping preferences in memory only");
            OpenInMemory();
            return;
        }
        if (!OpenFile(file)) OpenInMemory();
    }

    ~Impl() {
        // The helper's connection goes first, so the main connection is the last one to close
        // and folds the log back into the file before removing it.
        checkpointer_.reset();
        select_.reset();
        upsert_.reset();
        delete_.reset();
        db_.reset();
    }

    std::optional<PrefEntry> Get(std::string_view key) {
        std::lock_guard lock(mutex_);
        if (!select_) return std::nullopt;
        StatementUse use(select_.get());
        use.BindText(1, key);
        int rc = use.Step();
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) {
            log::Error("Preference store {}: reading key '{}' failed: {}", name_, key,
                       sqlite3_errmsg(db_.get()));
            return std::nullopt;
        }
        PrefEntry entry;
        if (ColumnText(use.Raw(), 0) == "int") {
            entry.kind = PrefKind::Int;
            entry.integer = sqlite3_column_int64(use.Raw(), 1);
        } else {
            entry.kind = PrefKind::Text;
            entry.text = ColumnText(use.Raw(), 1);
        }
        return entry;
    }

    std::vector<std::pair<std::string, PrefEntry>> Entries() {
        std::lock_guard lock(mutex_);
        std::vector<std::pair<std::string, PrefEntry>> entries;
        if (!db_) return entries;
        int rc = SQLITE_OK;
        Statement all = Prepare(db_.get(), "SELECT key, kind, value FROM prefs ORDER BY key;", rc);
        if (rc != SQLITE_OK) {
            log::Error("Preference store {}: cannot list its keys: {}", name_, sqlite3_errmsg(db_.get()));
            return entries;
        }
        while (sqlite3_step(all.get()) == SQLITE_ROW) {
            PrefEntry entry;
            if (ColumnText(all.get(), 1) == "int") {
                entry.kind = PrefKind::Int;
                entry.integer = sqlite3_column_int64(all.get(), 2);
            } else {
                entry.text = ColumnText(all.get(), 2);
            }
            entries.emplace_back(ColumnText(all.get(), 0), std::move(entry));
        }
        return entries;
    }

    void SetText(std::string_view key, std::string_view value) {
        std::lock_guard lock(mutex_);
        if (!upsert_) return ReportUnavailable("write", key);
        StatementUse use(upsert_.get());
        use.BindText(1, key);
        use.BindText(2, "text");
        use.BindText(3, value);
        Finish(use, "write", key);
    }

    void SetInt(std::string_view key, std::int64_t value) {
        std::lock_guard lock(mutex_);
        if (!upsert_) return ReportUnavailable("write", key);
        StatementUse use(upsert_.get());
        use.BindText(1, key);
        use.BindText(2, "int");
        use.BindInt(3, value);
        Finish(use, "write", key);
    }

    void Delete(std::string_view key) {
        std::lock_guard lock(mutex_);
        if (!delete_) return ReportUnavailable("delete", key);
        StatementUse use(delete_.get());
        use.BindText(1, key);
        Finish(use, "delete", key);
    }

  private:
    bool OpenFile(const fs::path& file) {
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        if (ec) {
            log::Error(
                "Preference store {}: cannot create its folder: {}; keeping preferences in memory only",
                name_, ec.message());
            return false;
        }

        const std::vector<std::string> companions = ExistingCompanions(file);
        std::string error;
        db_ = OpenConnection(name_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (!db_) {
            log::Error("Preference store {}: cannot open: {}; keeping preferences in memory only", name_,
                       error);
            return false;
        }

        // Closing normally would fold the log into the main file and delete it: exactly the
        // bytes we must keep untouched if the file turns out to be damaged.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Diagnosis diagnosis = Examine(db_.get());
        if (diagnosis.health == Health::Damaged) {
            db_.reset();
            std::optional<fs::path> kept = MoveAside(file, companions, error);
            if (!kept) {
                log::Error(
                    "Preference store {} is damaged ({}) and could not be moved aside ({}); keeping "
                    "preferences in memory only",
                    name_, diagnosis.detail, error);
                return false;
            }
            log::Error("Preference store {} is damaged ({}); kept it as {} and started a fresh store", name_,
                       diagnosis.detail, kept->string());
            db_ = OpenConnection(name_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
            if (!db_) {
                log::Error(
                    "Preference store {}: cannot create a fresh store: {}; keeping preferences in memory "
                    "only",
                    name_, error);
                return false;
            }
            diagnosis = Examine(db_.get());
        }
        if (diagnosis.health != Health::Healthy) {
            log::Error("Preference store {}: cannot be used ({}); keeping preferences in memory only", name_,
                       diagnosis.detail);
            db_.reset();
            return false;
        }

        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        if (sqlite3_db_readonly(db_.get(), "main") == 1) {
            log::Error("Preference store {} is read-only; changes will not be kept", name_);
        }
        bool logged = UseWriteAheadLog();
        if (!PrepareStatements()) {
            db_.reset();
            return false;
        }
        if (logged) StartCheckpointer();
        return true;
    }

    void OpenInMemory() {
        std::string error;
        db_ = OpenConnection(std::string(kInMemory), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (!db_) {
            log::Error("Preference store: cannot open a store in memory: {}; preferences are not kept",
                       error);
            return;
        }
        PrepareStatements();
    }

    // WAL with synchronous=NORMAL: a commit is a single append to the log without an fsync,
    // which survives the process being killed at any point (the kernel already holds the
    // bytes); only a power cut can roll back the last few commits, never tear one. FULL would
    // add an fsync to every write (~100 us here) for protection the game does not need.
    bool UseWriteAheadLog() {
        int rc = SQLITE_OK;
        Statement mode = Prepare(db_.get(), "PRAGMA journal_mode=WAL;", rc);
        std::string chosen;
        if (rc == SQLITE_OK && (rc = sqlite3_step(mode.get())) == SQLITE_ROW)
            chosen = ColumnText(mode.get(), 0);
        mode.reset();
        if (chosen != "wal") {
            log::Error("Preference store {}: write-ahead log unavailable ({}); using the rollback journal",
                       name_, chosen.empty() ? sqlite3_errmsg(db_.get()) : chosen);
        }
        sqlite3_exec(db_.get(), kConnectionSettings, nullptr, nullptr, nullptr);
        sqlite3_wal_autocheckpoint(db_.get(), 0);
        return chosen == "wal";
    }

    bool PrepareStatements() {
        char* message = nullptr;
        if (sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, &message) != SQLITE_OK) {
            log::Error("Preference store {}: cannot create the table: {}", name_, message ? message : "?");
            sqlite3_free(message);
            return false;
        }
        int rc = SQLITE_OK;
        select_ = Prepare(db_.get(), "SELECT kind, value FROM prefs WHERE key = ?1;", rc);
        if (rc == SQLITE_OK) {
            upsert_ = Prepare(db_.get(),
                              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                              rc);
        }
        if (rc == SQLITE_OK) delete_ = Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1;", rc);
        if (rc != SQLITE_OK) {
            log::Error("Preference store {}: cannot prepare its queries: {}", name_,
                       sqlite3_errmsg(db_.get()));
            select_.reset();
            upsert_.reset();
            delete_.reset();
            return false;
        }
        return true;
    }

    void StartCheckpointer() {
        std::string error;
        Connection helper = OpenConnection(name_, SQLITE_OPEN_READWRITE, error);
        if (!helper) {
            // Without the helper the log only grows until the store is closed; still correct.
            log::Error("Preference store {}: no background checkpoint connection: {}", name_, error);
            return;
        }
        sqlite3_exec(helper.get(), kConnectionSettings, nullptr, nullptr, nullptr);
        sqlite3_wal_autocheckpoint(helper.get(), 0);
        // The helper never waits for the game: if the game is writing, it tries again later.
        sqlite3_busy_handler(helper.get(), nullptr, nullptr);
        checkpointer_ = std::make_unique<WalCheckpointer>(std::move(helper), name_);
    }

    void Finish(StatementUse& use, std::string_view action, std::string_view key) {
        int rc = use.Step();
        if (rc != SQLITE_DONE) {
            log::Error("Preference store {}: could not {} key '{}': {}", name_, action, key,
                       sqlite3_errmsg(db_.get()));
            return;
        }
        if (checkpointer_) checkpointer_->NoteCommit();
    }

    void ReportUnavailable(std::string_view action, std::string_view key) {
        log::Error("Preference store {}: could not {} key '{}': the store is not open", name_, action, key);
    }

    std::string name_;
    std::mutex mutex_;  // the game writes from the main thread, but tools may read from others
    Connection db_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

PrefStore::PrefStore(std::filesystem::path file)
    : file_(std::move(file)), impl_(std::make_unique<Impl>(file_)) {}

PrefStore::~PrefStore() = default;

bool PrefStore::HasKey(std::string_view key) const {
    return impl_->Get(key).has_value();
}

std::optional<PrefEntry> PrefStore::Get(std::string_view key) const {
    return impl_->Get(key);
}

std::vector<std::pair<std::string, PrefEntry>> PrefStore::Entries() const {
    return impl_->Entries();
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<PrefEntry> entry = impl_->Get(key);
    if (!entry || entry->kind != PrefKind::Text) return std::string(fallback);
    return std::move(entry->text);
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
    std::optional<PrefEntry> entry = impl_->Get(key);
    if (!entry || entry->kind != PrefKind::Int) return fallback;
    if (entry->integer < std::numeric_limits<int>::min() ||
        entry->integer > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(entry->integer);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    impl_->SetText(key, value);
}

void PrefStore::SetInt(std::string_view key, std::int64_t value) {
    impl_->SetInt(key, value);
}

void PrefStore::DeleteKey(std::string_view key) {
    impl_->Delete(key);
}

const std::filesystem::path& PrefStore::File() const {
    return file_;
}

}  // namespace engine
