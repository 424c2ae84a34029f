#include "engine/prefs/SqliteConnection.h"

#include <algorithm>
#include <thread>

namespace engine::prefs_sqlite {
namespace {

// SQLite's built-in busy handler sleeps a whole millisecond at its first retry; the lock
// holder we usually meet is our own helper thread for a fraction of that, so poll in short,
// growing steps instead.
int WaitPatiently(void* context, int attempt) {
    const auto& patience = *static_cast<const Patience*>(context);
    thread_local std::chrono::steady_clock::time_point waitingSince;
    auto now = std::chrono::steady_clock::now();
    if (attempt == 0) waitingSince = now;
    if (now - waitingSince >= patience.giveUpAfter) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(10 << std::min(attempt, 7), 1000)));
    return 1;
}

// RFC 3986 file URI of a path: only unreserved characters and '/' stand as they are.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string path = file.string();
    // "file:" + "//" + an absolute path gives an empty authority; a relative path has none.
    std::string uri = file.is_absolute() ? "file://" : "file:";
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    if (!query.empty()) uri += "?" + std::string(query);
    return uri;
}

Connection OpenUri(const std::string& uri, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    SetPatience(db.get(), kWritePatience);
    return db;
}

}  // namespace

void SetPatience(sqlite3* db, const Patience& patience) {
    if (patience.giveUpAfter.count() <= 0) {
        sqlite3_busy_handler(db, nullptr, nullptr);
        return;
    }
    sqlite3_busy_handler(db, WaitPatiently, const_cast<Patience*>(&patience));
}

Connection OpenConnection(const std::filesystem::path& file, OpenMode mode, std::string& error) {
    switch (mode) {
        case OpenMode::ReadWriteCreate:
            return OpenUri(FileUri(file, ""), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        case OpenMode::ReadOnly:
            return OpenUri(FileUri(file, "mode=ro"), SQLITE_OPEN_READONLY, error);
        case OpenMode::Immutable:
            return OpenUri(FileUri(file, "immutable=1"), SQLITE_OPEN_READONLY, error);
    }
    return nullptr;
}

Connection OpenInMemory(std::string& error) {
    return OpenUri(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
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

void StatementUse::BindText(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    const char* data = text.data() ? text.data() : "";
    sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace engine::prefs_sqlite
