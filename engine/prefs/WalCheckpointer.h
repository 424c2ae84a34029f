#pragma once
// Copies the preference store's write-ahead log back into the database file on its own
// connection and thread, so the game's writes only ever append to the log.

#include "engine/prefs/SqliteConnection.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine::prefs_sqlite {

// A passive checkpoint never takes the write lock and never drops a committed frame, so
// durability is unchanged.
//
// Copying alone never shrinks the log: SQLite starts it over only when a writer begins on a
// fully copied log, and that writer must then fsync the new log header. Left to the game's
// next save, that fsync (usually ~0.1 ms, at times several) would land on the main thread. So
// once a checkpoint has caught up and the game has written nothing for a quarter of a second,
// this thread makes a tiny write of its own that starts the log over and pays for the fsync
// here. Waiting for that pause keeps this write's lock out of a burst of saves; a game write
// that still meets it is kept by the store and retried, never dropped.
class WalCheckpointer {
  public:
    WalCheckpointer(Connection db, std::string fileName);
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called by the writer after each commit; costs a lock only every N commits.
    void NoteCommit();

    // Called by the writer when the log has grown past its bound during a burst that never
    // leaves the helper a quiet moment: copies the rest back on the writer's connection, once
    // the helper is not in the middle of a copy, so the writer's next commit starts the log
    // over. Costs that one write a checkpoint; without it the log would grow without limit.
    void CatchUpOn(sqlite3* writer);

  private:
    enum class LogState { Empty, Copied, Behind };

    void Run();
    bool GameQuietFor(std::chrono::milliseconds spell) const;
    LogState Checkpoint();
    void StartLogOver();
    void ReportOnce(std::string_view what);

    Connection db_;
    std::string fileName_;
    std::mutex mutex_;
    std::mutex copying_;  // held by whichever thread is copying the log back
    std::condition_variable wake_;
    bool stopping_ = false;
    bool requested_ = false;
    bool reportedFailure_ = false;
    std::atomic<int> commitsPending_{0};
    std::atomic<std::chrono::steady_clock::rep> lastCommit_{0};
    std::thread thread_;  // started in the constructor's body, once everything it uses exists
};

}  // namespace engine::prefs_sqlite
