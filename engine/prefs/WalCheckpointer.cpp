#include "engine/prefs/WalCheckpointer.h"

#include "engine/core/Log.h"

#include <chrono>

namespace engine::prefs_sqlite {
namespace {

// SQLite's own checkpoint runs inside whichever commit crosses its threshold and costs that
// write ~10 ms. We copy the log back from the helper instead: after this many commits, or
// after a quiet second with anything left uncopied.
constexpr int kCommitsPerCheckpoint = 200;
constexpr auto kIdleCheckpointDelay = std::chrono::seconds(1);
// Starting the log over takes the write lock for a moment, so it waits for the game to
// pause its writing; a burst writes every few microseconds and never pauses this long.
constexpr auto kQuietBeforeStartOver = std::chrono::milliseconds(250);

using Clock = std::chrono::steady_clock;

}  // namespace

WalCheckpointer::WalCheckpointer(Connection db, std::string fileName)
    : db_(std::move(db)), fileName_(std::move(fileName)) {
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::NoteCommit() {
    lastCommit_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    int pending = commitsPending_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (pending % kCommitsPerCheckpoint != 0) return;
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::CatchUpOn(sqlite3* writer) {
    std::lock_guard copying(copying_);
    // Busy means another program is copying the same log: it will finish the job.
    sqlite3_wal_checkpoint_v2(writer, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    bool startOverDue = false;  // the log holds frames of the game's that it was not started over after
    while (!stopping_) {
        wake_.wait_for(lock, kIdleCheckpointDelay, [this] { return stopping_ || requested_; });
        if (stopping_) break;
        requested_ = false;
        if (commitsPending_.exchange(0, std::memory_order_relaxed) > 0) startOverDue = true;
        if (!startOverDue) continue;
        lock.unlock();
        switch (Checkpoint()) {
            case LogState::Empty:
                startOverDue = false;  // the game's own next write started it over
                break;
            case LogState::Copied:
                if (GameQuietFor(kQuietBeforeStartOver)) {
                    StartLogOver();
                    startOverDue = false;
                }
                break;
            case LogState::Behind:
                break;
        }
        lock.lock();
    }
}

bool WalCheckpointer::GameQuietFor(std::chrono::milliseconds spell) const {
    Clock::time_point last{Clock::duration(lastCommit_.load(std::memory_order_relaxed))};
    return Clock::now() - last >= spell;
}

WalCheckpointer::LogState WalCheckpointer::Checkpoint() {
    std::lock_guard copying(copying_);
    int logFrames = 0;
    int copiedFrames = 0;
    int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    // Busy only means another connection is checkpointing the same file right now.
    if (rc != SQLITE_OK) {
        if (Primary(rc) != SQLITE_BUSY) ReportOnce("copying the write-ahead log back");
        return LogState::Behind;
    }
    if (logFrames <= 0) return LogState::Empty;
    return copiedFrames == logFrames ? LogState::Copied : LogState::Behind;
}

// Rewrites the header field reserved for applications with its own value: a change of
// nothing, but a write, and the first write on a fully copied log starts it over. Should
// the game write first, it simply starts the log over itself.
void WalCheckpointer::StartLogOver() {
    sqlite3_stmt* raw = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db_.get(), "PRAGMA user_version;", -1, &raw, nullptr) == SQLITE_OK &&
        sqlite3_step(raw) == SQLITE_ROW) {
        version = sqlite3_column_int(raw, 0);
    }
    sqlite3_finalize(raw);
    std::string rewrite = "PRAGMA user_version = " + std::to_string(version) + ";";
    int rc = sqlite3_exec(db_.get(), rewrite.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && Primary(rc) != SQLITE_BUSY) ReportOnce("starting the write-ahead log over");
}

void WalCheckpointer::ReportOnce(std::string_view what) {
    if (reportedFailure_) return;
    reportedFailure_ = true;
    log::Error("Preference store {}: {} failed: {}", fileName_, what, sqlite3_errmsg(db_.get()));
}

}  // namespace engine::prefs_sqlite
