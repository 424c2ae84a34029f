#pragma once
// Reaching the preference store's file: opening it, recognising a damaged or foreign file
// (moved aside, a fresh store made), bringing an older table layout up to date, and falling
// back to reading only when the file or its folder cannot be written.

#include "engine/prefs/SqliteConnection.h"

#include <filesystem>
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

// Creates the table in a fresh store (the store in memory uses it too).
bool CreateTable(sqlite3* db, std::string& error);

// The settings every writing connection of the store uses, the helper's included.
void ApplyConnectionSettings(sqlite3* db);

}  // namespace engine::prefs_sqlite
