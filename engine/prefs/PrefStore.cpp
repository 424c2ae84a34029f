#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/prefs/PrefFile.h"
#include "engine/prefs/SqliteConnection.h"
#include "engine/prefs/WalCheckpointer.h"

#include <chrono>
#include <limits>
#include <map>
#include <mutex>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace prefs_sqlite;

// How often kept writes, or a file out of reach, are tried again from the frame loop.
constexpr auto kRetryInterval = std::chrono::milliseconds(100);

// Past this many frames (4 KiB pages) in the log, a write copies the log back itself: a burst
// of writes leaves the helper no moment to finish, and the log would grow without limit.
constexpr int kLogFrameBound = 1024;

// Failures worth keeping a write for: the file is there but cannot be written right now.
bool IsPassing(int rc) {
    // Connections report extended codes, so the low byte is compared: SQLITE_BUSY_SNAPSHOT, 517,
    // becomes 517 & 0xff = 5, which is SQLITE_BUSY.
    switch (Primary(rc)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// SQLite calls this inside the step that commits, with the log's length after that commit. It runs
// on the writing thread, which holds the store's mutex, so the counter needs no lock of its own.
int CountLogFrames(void* frames, sqlite3*, const char*, int logFrames) {
    *static_cast<int*>(frames) = logFrames;
    return SQLITE_OK;
}

}  // namespace

class PrefStore::Impl {
  public:
    // A write kept for later: the entry, or nothing for a deletion. A text update also keeps
    // its rule, so that it is worked out again against what is stored when it lands.
    struct KeptWrite {
        std::optional<PrefEntry> entry;
        TextUpdate update;
    };

    explicit Impl(const fs::path& file) : file_(file), name_(file.string()) {
        if (file == fs::path(kInMemory)) {
            OpenInMemoryStore();
            return;
        }
        if (file.empty()) {
            reach_ = FileReach::Unusable;
            unreachedBecause_ = "no file name given";
            log::Error(
                "Preference store: no file name given; keeping preferences in memory for this run only: "
                "changes are lost when the game ends");
            return;
        }
        Reach(kOpenPatience);
        LogFirstReach();
    }

    ~Impl() {
        std::lock_guard lock(mutex_);
        NoticeAReplacedFile();
        // The helper's connection goes first (it may hold the lock a kept write needs), so the
        // main connection is the last one to close and folds the log back into the file.
        checkpointer_.reset();
        if (!kept_.empty() && reach_ == FileReach::Locked) Reach(kClosePatience);
        if (!kept_.empty() && reach_ == FileReach::Writable) {
            SetPatience(db_.get(), kClosePatience);
            WriteKept();
        }
        if (!kept_.empty()) {
            log::Error("Preference store {}: {} changes could not be written and are lost: {}", name_,
                       kept_.size(), KeptKeys());
        }
        CloseConnection();
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::optional<PrefEntry> Get(std::string_view key) {
        std::lock_guard lock(mutex_);
        return GetHeld(key);
    }

    // What reads see: a kept change, else the file's entry. The caller holds the lock.
    std::optional<PrefEntry> GetHeld(std::string_view key) {
        if (auto kept = kept_.find(key); kept != kept_.end()) return kept->second.entry;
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

    // The file's entries with the writes still kept in memory laid over them, in key order.
    std::vector<std::pair<std::string, PrefEntry>> Entries() {
        std::lock_guard lock(mutex_);
        std::map<std::string, PrefEntry, std::less<>> entries;
        int rc = SQLITE_OK;
        Statement all =
            db_ ? Prepare(db_.get(), "SELECT key, kind, value FROM prefs ORDER BY key;", rc) : Statement();
        if (db_ && rc != SQLITE_OK)
            log::Error("Preference store {}: cannot list its keys: {}", name_, sqlite3_errmsg(db_.get()));
        while (all && sqlite3_step(all.get()) == SQLITE_ROW) {
            PrefEntry entry;
            if (ColumnText(all.get(), 1) == "int") {
                entry.kind = PrefKind::Int;
                entry.integer = sqlite3_column_int64(all.get(), 2);
            } else {
                entry.text = ColumnText(all.get(), 2);
            }
            entries.emplace(ColumnText(all.get(), 0), std::move(entry));
        }
        for (const auto& [key, write] : kept_) {
            if (write.entry) {
                entries.insert_or_assign(key, *write.entry);
            } else {
                entries.erase(key);
            }
        }
        return {entries.begin(), entries.end()};
    }

    PrefWriteResult Write(std::string_view key, KeptWrite write) {
        std::lock_guard lock(mutex_);
        const char* action = write.entry || write.update ? "write" : "delete";
        NoticeAReplacedFile();
        if (reach_ != FileReach::Writable) {
            RetryReachingWhenDue();
            if (reach_ != FileReach::Writable) return Keep(key, std::move(write), action, WhyUnwritable());
        }
        std::string why;
        int rc = Apply(key, write, why);
        if (rc == SQLITE_DONE) {
            kept_.erase(std::string(key));  // an older kept change of the key is superseded
            AfterCommit();
            return {true, false, {}};
        }
        if (IsPassing(rc)) return Keep(key, std::move(write), action, why);
        PrefWriteResult refused{
            false, false,
            fmt::format("Preference store {}: could not {} key '{}': {}", name_, action, key, why)};
        log::Error("{}", refused.error);
        return refused;
    }

    void Retry() {
        std::lock_guard lock(mutex_);
        if (auto now = std::chrono::steady_clock::now(); now >= nextIdentityCheck_) {
            nextIdentityCheck_ = now + kRetryInterval;
            NoticeAReplacedFile();
        }
        if (reach_ == FileReach::Locked || (reach_ == FileReach::ReadOnly && !kept_.empty())) {
            RetryReachingWhenDue();  // reaching the file writes what was kept
            return;
        }
        if (reach_ != FileReach::Writable || kept_.empty()) return;
        std::size_t waiting = kept_.size();
        if (WriteKeptWhenDue())
            log::Info("Preference store {}: {} kept changes are now written", name_, waiting);
    }

    std::size_t KeptCount() {
        std::lock_guard lock(mutex_);
        return kept_.size();
    }

    std::uint64_t CommitCount() {
        std::lock_guard lock(mutex_);
        return commits_;
    }

  private:
    void OpenInMemoryStore() {
        std::string error;
        db_ = OpenInMemory(error);
        // Set before PrepareStatements, which prepares the writing statements only when the store
        // is writable.
        reach_ = FileReach::Writable;
        if (db_ && CreateTable(db_.get(), error) && PrepareStatements()) return;
        CloseConnection();
        reach_ = FileReach::Unusable;
        unreachedBecause_ = error;
        log::Error(
            "Preference store: cannot open a store in memory: {}; preferences are kept for this run only",
            error);
    }

    // Tries the file; keeps whatever access is already held when the new attempt gets no
    // further (a read-only store stays readable while the lock on it is retried).
    void Reach(const Patience& patience) {
        OpenedPrefFile opened = OpenPrefFile(file_, patience);
        if (!opened.db) {
            if (reach_ != FileReach::ReadOnly) reach_ = opened.reach;
            unreachedBecause_ = opened.detail;
            return;
        }
        checkpointer_.reset();
        CloseConnection();
        db_ = std::move(opened.db);
        reach_ = opened.reach;
        unreachedBecause_ = opened.detail;
        openedIdentity_ = IdentityOf(file_);
        if (!PrepareStatements()) {
            CloseConnection();
            reach_ = FileReach::Unusable;
            return;
        }
        if (reach_ != FileReach::Writable) return;
        SetPatience(db_.get(), kWritePatience);
        sqlite3_wal_hook(db_.get(), CountLogFrames, &logFrames_);
        if (opened.logged) StartCheckpointer();
        if (!kept_.empty()) {
            std::size_t waiting = kept_.size();
            WriteKept();
            log::Info("Preference store {}: reached the file; {} of {} kept changes written", name_,
                      waiting - kept_.size(), waiting);
        }
    }

    void LogFirstReach() {
        switch (reach_) {
            case FileReach::Writable:
                return;
            case FileReach::ReadOnly:
                log::Error(
                    "Preference store {} can only be read ({}); changes are kept for this run and "
                    "written if it becomes writable",
                    name_, unreachedBecause_);
                return;
            case FileReach::Locked:
                log::Error(
                    "Preference store {} is held by another program ({}); trying again while the game "
                    "runs, changes are kept until then",
                    name_, unreachedBecause_);
                return;
            case FileReach::Unusable:
                log::Error(
                    "Preference store {}: {}; keeping preferences in memory for this run only: changes "
                    "are lost when the game ends",
                    name_, unreachedBecause_);
                return;
        }
    }

    // Something renamed another file over the store's (or moved it away). The store goes on with
    // the file it opened, and the log that belongs to that file must not stay where the next
    // program to open the path would apply it to the replacement.
    void NoticeAReplacedFile() {
        if (replaced_ || !openedIdentity_ || !db_) return;
        if (IdentityOf(file_) == openedIdentity_) return;
        replaced_ = true;
        checkpointer_.reset();
        std::string error;
        if (reach_ == FileReach::Writable) {
            SetPatience(db_.get(), kClosePatience);
            const bool left = LeaveWriteAheadLog(db_.get(), error);
            SetPatience(db_.get(), kWritePatience);
            if (left) {
                log::Error(
                    "Preference store {}: the file was replaced or moved away while the game ran; the "
                    "game's changes go on to the file it opened, never to the one now at that path",
                    name_);
                return;
            }
        }
        // Reads go on from the file the store opened; nothing is written any more.
        reach_ = FileReach::ReadOnly;
        unreachedBecause_ = "the file was replaced or moved away while the game ran";
        log::Error(
            "Preference store {}: {}{}; the game's changes are kept in memory for this run only and "
            "never written to the file now at that path",
            name_, unreachedBecause_, error.empty() ? "" : " (" + error + ")");
    }

    // Writes what was kept without waiting for a lock, at most once per retry interval. True
    // when nothing is kept any more.
    bool WriteKeptWhenDue() {
        auto now = std::chrono::steady_clock::now();
        if (now < nextRetry_) return false;
        // Set before the attempt, so a failure also waits out the interval. Tried at 0 ms, the
        // next try is due from 100 ms, and calls at 16 or 96 ms return false.
        nextRetry_ = now + kRetryInterval;
        SetPatience(db_.get(), kNoPatience);
        WriteKept();
        SetPatience(db_.get(), kWritePatience);
        return kept_.empty();
    }

    void RetryReachingWhenDue() {
        if (reach_ != FileReach::Locked && reach_ != FileReach::ReadOnly) return;
        if (replaced_) return;  // the path now names another file, which is never written
        auto now = std::chrono::steady_clock::now();
        if (now < nextRetry_) return;
        nextRetry_ = now + kRetryInterval;
        Reach(kNoPatience);
    }

    std::string WhyUnwritable() const {
        switch (reach_) {
            case FileReach::ReadOnly:
                return "the file can only be read (" + unreachedBecause_ + ")";
            case FileReach::Locked:
                return "the file is held by another program (" + unreachedBecause_ + ")";
            case FileReach::Unusable:
            case FileReach::Writable:
                break;
        }
        return "the store is in memory only (" + unreachedBecause_ + ")";
    }

    PrefWriteResult Keep(std::string_view key, KeptWrite write, const char* action, const std::string& why) {
        if (write.update && !write.entry) write.entry = TextEntry(write.update(StoredText(GetHeld(key))));
        kept_.insert_or_assign(std::string(key), std::move(write));
        PrefWriteResult result{false, true,
                               fmt::format("Preference store {}: could not {} key '{}': {}; {}", name_,
                                           action, key, why, WhatBecomesOfAKeptChange())};
        log::Error("{}", result.error);
        return result;
    }

    // Only a file that is there but cannot be written now is tried again. A store that fell
    // back to memory at start read none of the file, so its records hold defaults: written to
    // the file later, they would overwrite the player's progress.
    const char* WhatBecomesOfAKeptChange() const {
        if (!replaced_ &&
            (reach_ == FileReach::Locked || reach_ == FileReach::ReadOnly || reach_ == FileReach::Writable))
            return "the change is kept and written as soon as the file can be written";
        return "the change is kept for this run only and lost when the game ends";
    }

    // SQLITE_DONE once committed; otherwise the error, with why.
    int Apply(std::string_view key, KeptWrite& write, std::string& why) {
        int rc = write.update ? ApplyUpdate(key, write, why) : ApplyEntry(key, write.entry);
        if (rc != SQLITE_DONE && why.empty()) why = sqlite3_errmsg(db_.get());
        return rc;
    }

    int ApplyEntry(std::string_view key, const std::optional<PrefEntry>& entry) {
        if (!entry) {
            StatementUse use(delete_.get());
            use.BindText(1, key);
            return use.Step();
        }
        StatementUse use(upsert_.get());
        use.BindText(1, key);
        if (entry->kind == PrefKind::Int) {
            use.BindText(2, "int");
            use.BindInt(3, entry->integer);
        } else {
            use.BindText(2, "text");
            use.BindText(3, entry->text);
        }
        return use.Step();
    }

    // The read and the write in one transaction: no other program's write falls between them.
    int ApplyUpdate(std::string_view key, KeptWrite& write, std::string& why) {
        int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
        std::optional<std::string> stored;
        {
            StatementUse use(select_.get());
            use.BindText(1, key);
            rc = use.Step();
            if (rc == SQLITE_ROW && ColumnText(use.Raw(), 0) == "text") stored = ColumnText(use.Raw(), 1);
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
            write.entry = TextEntry(write.update(stored));
            rc = ApplyEntry(key, write.entry);
        }
        if (rc == SQLITE_DONE) {
            rc = sqlite3_exec(db_.get(), "COMMIT;", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) return SQLITE_DONE;
        }
        why = sqlite3_errmsg(db_.get());  // before the rollback answers "not an error"
        sqlite3_exec(db_.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
        return rc;
    }

    static PrefEntry TextEntry(std::string text) {
        PrefEntry entry;
        entry.text = std::move(text);
        return entry;
    }

    static std::optional<std::string> StoredText(const std::optional<PrefEntry>& entry) {
        if (!entry || entry->kind != PrefKind::Text) return std::nullopt;
        return entry->text;
    }

    // Writes kept changes oldest key first, each its own commit; stops at the first one the
    // file still cannot take, drops (and logs) one the database refuses.
    void WriteKept() {
        for (auto it = kept_.begin(); it != kept_.end();) {
            std::string why;
            int rc = Apply(it->first, it->second, why);
            if (rc == SQLITE_DONE) {
                AfterCommit();
                it = kept_.erase(it);
                continue;
            }
            if (IsPassing(rc)) return;
            log::Error("Preference store {}: could not write the kept change of key '{}': {}", name_,
                       it->first, why);
            it = kept_.erase(it);
        }
    }

    void AfterCommit() {
        ++commits_;
        if (!kThreadsAvailable) return CheckpointOnWriterPastBound();
        if (!checkpointer_) return;
        checkpointer_->NoteCommit();
        if (logFrames_ > kLogFrameBound) {
            checkpointer_->CatchUpOn(db_.get());
            logFrames_ = 0;
        }
    }

    std::string KeptKeys() const {
        std::string keys;
        for (const auto& [key, write] : kept_)
            keys += (keys.empty() ? "'" : ", '") + key + "'";
        return keys;
    }

    bool PrepareStatements() {
        int rc = SQLITE_OK;
        select_ = Prepare(db_.get(), "SELECT kind, value FROM prefs WHERE key = ?1;", rc);
        // A read-only store gets the reading statement alone; the other two stay null.
        if (rc == SQLITE_OK && reach_ == FileReach::Writable) {
            upsert_ = Prepare(db_.get(),
                              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                              rc);
            if (rc == SQLITE_OK) delete_ = Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1;", rc);
        }
        if (rc != SQLITE_OK) {
            unreachedBecause_ = std::string("cannot prepare its queries: ") + sqlite3_errmsg(db_.get());
            log::Error("Preference store {}: {}", name_, unreachedBecause_);
            return false;
        }
        return true;
    }

    // Without threads the writer copies the log back itself, once it has grown past its bound:
    // SQLite's own automatic checkpoint, which the frame counter's hook replaces.
    void CheckpointOnWriterPastBound() {
        if (logFrames_ <= kLogFrameBound) return;
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        logFrames_ = 0;
    }

    void StartCheckpointer() {
        if (!kThreadsAvailable) return;
        std::string error;
        Connection helper = OpenConnection(file_, OpenMode::ReadWriteCreate, error);
        if (!helper) {
            // Without the helper the log only grows until the store is closed; still correct.
            log::Error("Preference store {}: no background checkpoint connection: {}", name_, error);
            return;
        }
        ApplyConnectionSettings(helper.get());
        // The helper never waits for the game: if the game is writing, it tries again later.
        SetPatience(helper.get(), kNoPatience);
        checkpointer_ = std::make_unique<WalCheckpointer>(std::move(helper), name_);
    }

    void CloseConnection() {
        // Statements go first: sqlite3_close_v2 would otherwise keep the connection, and with it
        // the file, open until the last statement is finalised.
        select_.reset();
        upsert_.reset();
        delete_.reset();
        db_.reset();
    }

    fs::path file_;
    std::string name_;
    std::mutex mutex_;  // the game writes from the main thread, but tools may read from others
    FileReach reach_ = FileReach::Unusable;
    std::string unreachedBecause_;
    Connection db_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::map<std::string, KeptWrite, std::less<>> kept_;
    std::chrono::steady_clock::time_point nextRetry_{};
    std::chrono::steady_clock::time_point nextIdentityCheck_{};
    std::optional<FileIdentity> openedIdentity_;  // the file the store opened
    bool replaced_ = false;
    int logFrames_ = 0;
    std::uint64_t commits_ = 0;
};

// file_ is declared before impl_, so the path has been moved into it by the time Impl is built
// from it.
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
    // 3000000000 exceeds the largest 32-bit int, 2147483647, and gives the fallback instead of a
    // wrapped number.
    if (entry->integer < std::numeric_limits<int>::min() ||
        entry->integer > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(entry->integer);
}

PrefWriteResult PrefStore::SetString(std::string_view key, std::string_view value) {
    PrefEntry entry;
    entry.text = std::string(value);
    return impl_->Write(key, {std::move(entry), {}});
}

PrefWriteResult PrefStore::SetInt(std::string_view key, std::int64_t value) {
    PrefEntry entry;
    entry.kind = PrefKind::Int;
    entry.integer = value;
    return impl_->Write(key, {std::move(entry), {}});
}

PrefWriteResult PrefStore::UpdateString(std::string_view key, TextUpdate update) {
    return impl_->Write(key, {std::nullopt, std::move(update)});
}

PrefWriteResult PrefStore::DeleteKey(std::string_view key) {
    return impl_->Write(key, {});
}

void PrefStore::RetryKeptWrites() {
    impl_->Retry();
}

std::size_t PrefStore::KeptWriteCount() const {
    return impl_->KeptCount();
}

std::uint64_t PrefStore::CommitCount() const {
    return impl_->CommitCount();
}

const std::filesystem::path& PrefStore::File() const {
    return file_;
}

}  // namespace engine
