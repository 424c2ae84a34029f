#pragma once
// Thin ownership and waiting rules around SQLite handles, shared by the preference store's
// file opening, its writes and its background checkpoint.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::prefs_sqlite {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// How long one statement may wait for a lock that someone else holds. The objects are
// static constants: SQLite keeps a pointer to the one in use.
struct Patience {
    std::chrono::microseconds giveUpAfter;
};

// Start-up: rides out another program briefly holding the file (a backup tool, a second copy
// of the game quitting) before the saved progress is read.
inline constexpr Patience kOpenPatience{std::chrono::seconds(2)};
// A game write: the usual holder is our own checkpoint thread for a fraction of a
// millisecond; anything longer is not waited for on the frame, the write is kept and retried.
inline constexpr Patience kWritePatience{std::chrono::milliseconds(3)};
// Retries from the frame loop never wait.
inline constexpr Patience kNoPatience{std::chrono::microseconds(0)};
// Closing: the last chance for kept writes, worth a noticeable pause.
inline constexpr Patience kClosePatience{std::chrono::seconds(1)};

void SetPatience(sqlite3* db, const Patience& patience);

// How the file may be used. Paths are always taken literally (a name starting with "file:"
// is a file of that name), so the options below are the only URI parameters ever given.
enum class OpenMode {
    ReadWriteCreate,
    ReadOnly,
    // A snapshot read without locks or a shared-memory file: the only way to read a
    // write-ahead-logged store in a folder where nothing may be created.
    Immutable,
};

Connection OpenConnection(const std::filesystem::path& file, OpenMode mode, std::string& error);
Connection OpenInMemory(std::string& error);

Statement Prepare(sqlite3* db, const char* sql, int& rc);
std::string ColumnText(sqlite3_stmt* statement, int column);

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

    void BindText(int index, std::string_view text);
    void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    int Step() { return sqlite3_step(statement_); }
    sqlite3_stmt* Raw() const { return statement_; }

  private:
    sqlite3_stmt* statement_;
};

inline int Primary(int rc) {
    return rc & 0xff;
}

}  // namespace engine::prefs_sqlite
