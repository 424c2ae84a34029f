#pragma once
// Reaching the preference store's file: opening it, recognising a damaged or foreign file
// (moved aside, a fresh store made), bringing an older table layout up to date, and falling
// back to reading only when the file or its folder cannot be written.

#include "engine/prefs/SqliteConnection.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::prefs_sqlite {

enum class FileReach {
    Writable,
    ReadOnly,
    // Another program holds the file locked; it may be free a moment later.
    Locked,
    // Nothing to retry: the path is a folder, its parent a file, a damaged file could not be
    // moved aside, and so on.
    Unusable,
};

struct OpenedPrefFile {
    FileReach reach = FileReach::Unusable;
    Connection db;        // set when Writable or ReadOnly
    bool logged = false;  // the write-ahead log is in use (a checkpoint helper is worth starting)
    std::string detail;   // why it is not Writable
};

// Logs what it moved aside; the caller logs the outcome. Waits for locks with `patience`.
OpenedPrefFile OpenPrefFile(const std::filesystem::path& file, const Patience& patience);

// Which file a path names: the same path names another file once something was renamed over it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// Nothing when nothing is at the path.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file);

// A store whose file was replaced under it (or moved away) keeps writing to the file it opened,
// but its write-ahead log is found by the path's name: left there, the next program to open the
// replacement would apply it to that file and damage it. Copies the log back into the opened
// file and stops using one (the journal stays in memory). False, with the reason, when the log
// could not be given up.
bool LeaveWriteAheadLog(sqlite3* db, std::string& error);

// Creates the table in a fresh store (the store in memory uses it too).
bool CreateTable(sqlite3* db, std::string& error);

// The settings every writing connection of the store uses, the helper's included.
void ApplyConnectionSettings(sqlite3* db);

}  // namespace engine::prefs_sqlite
