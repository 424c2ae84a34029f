#include "engine/prefs/PrefFile.h"

#include "engine/core/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <system_error>
#include <vector>

namespace engine::prefs_sqlite {
namespace {

namespace fs = std::filesystem;

// After a burst of writes the log may have grown to megabytes; once it starts over, the file
// is cut back to this size instead of keeping its peak.
constexpr const char* kConnectionSettings = "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576;";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
    "('text','int')), value);";

// Earlier versions of the game kept one column of values and let SQLite's own type say the
// kind; the copy keeps integers as integers and everything else as its text.
constexpr const char* kMigrateTwoColumnTable =
    "BEGIN IMMEDIATE;"
    "ALTER TABLE prefs RENAME TO prefs_two_columns;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('text','int')), value);"
    "INSERT OR REPLACE INTO prefs(key, kind, value) SELECT CAST(key AS TEXT), "
    "CASE typeof(value) WHEN 'integer' THEN 'int' ELSE 'text' END, "
    "CASE typeof(value) WHEN 'integer' THEN value ELSE CAST(value AS TEXT) END "
    "FROM prefs_two_columns WHERE key IS NOT NULL;"
    "DROP TABLE prefs_two_columns;"
    "COMMIT;";

enum class Health { Healthy, Damaged, Locked, ReadOnly, Unusable };

struct Diagnosis {
    Health health = Health::Healthy;
    std::string detail;
};

enum class Layout { None, Current, TwoColumns };

Diagnosis Failure(sqlite3* db, int rc) {
    switch (Primary(rc)) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return {Health::Damaged, sqlite3_errmsg(db)};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Health::Locked, sqlite3_errmsg(db)};
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
            return {Health::ReadOnly, sqlite3_errmsg(db)};
        default:
            return {Health::Unusable, sqlite3_errmsg(db)};
    }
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

struct Column {
    std::string name;
    bool primaryKey = false;
    bool acceptsMissing = true;  // nullable or with a default: our inserts can leave it out
};

// Our three columns must be there with the key as the only primary key; columns added by a
// later version are fine as long as a row without them can be written.
Layout ClassifyColumns(const std::vector<Column>& columns, std::string& detail) {
    auto find = [&](std::string_view name) {
        return std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == name; });
    };
    auto key = find("key");
    auto kind = find("kind");
    auto value = find("value");
    int primaryKeys = static_cast<int>(
        std::count_if(columns.begin(), columns.end(), [](const Column& c) { return c.primaryKey; }));
    bool keyed = key != columns.end() && key->primaryKey && primaryKeys == 1;
    if (keyed && value != columns.end() && !value->primaryKey) {
        if (columns.size() == 2) return Layout::TwoColumns;
        bool othersOptional = std::all_of(columns.begin(), columns.end(), [&](const Column& c) {
            return c.name == "key" || c.name == "kind" || c.name == "value" || c.acceptsMissing;
        });
        if (kind != columns.end() && !kind->primaryKey && othersOptional) return Layout::Current;
    }
    std::string names;
    for (const Column& column : columns)
        names += (names.empty() ? "" : ",") + column.name;
    detail = "table 'prefs' has the columns (" + names + ")";
    return Layout::None;
}

// A file whose "prefs" is not our table belongs to someone else's layout; we would only
// fail on every read and write, so it is treated like a damaged file.
Diagnosis CheckTableShape(sqlite3* db, Layout& layout) {
    layout = Layout::None;
    int rc = SQLITE_OK;
    Statement kind = Prepare(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs';", rc);
    if (rc != SQLITE_OK) return Failure(db, rc);
    rc = sqlite3_step(kind.get());
    if (rc == SQLITE_DONE) return {};  // no table yet: a new or foreign-but-harmless file
    if (rc != SQLITE_ROW) return Failure(db, rc);
    if (std::string type = ColumnText(kind.get(), 0); type != "table") {
        return {Health::Damaged, "'prefs' is a " + type + ", not a table"};
    }

    Statement info = Prepare(
        db,
        "SELECT name, pk, \"notnull\", dflt_value IS NOT NULL FROM pragma_table_info('prefs') ORDER BY cid;",
        rc);
    if (rc != SQLITE_OK) return Failure(db, rc);
    std::vector<Column> columns;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        columns.push_back({ColumnText(info.get(), 0), sqlite3_column_int(info.get(), 1) != 0,
                           sqlite3_column_int(info.get(), 2) == 0 || sqlite3_column_int(info.get(), 3) != 0});
    }
    if (rc != SQLITE_DONE) return Failure(db, rc);
    std::string detail;
    layout = ClassifyColumns(columns, detail);
    if (layout == Layout::None) return {Health::Damaged, detail};
    return {};
}

Diagnosis Examine(sqlite3* db, Layout& layout) {
    Diagnosis pages = CheckPages(db);
    if (pages.health != Health::Healthy) return pages;
    return CheckTableShape(db, layout);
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

OpenedPrefFile NotReached(FileReach reach, std::string detail) {
    OpenedPrefFile result;
    result.reach = reach;
    result.detail = std::move(detail);
    return result;
}

OpenedPrefFile FromDiagnosis(const Diagnosis& diagnosis) {
    switch (diagnosis.health) {
        case Health::Locked:
            return NotReached(FileReach::Locked, diagnosis.detail);
        case Health::Healthy:
        case Health::ReadOnly:
        case Health::Damaged:
        case Health::Unusable:
            break;
    }
    return NotReached(FileReach::Unusable, diagnosis.detail);
}

// WAL with synchronous=NORMAL: a commit is a single append to the log without an fsync,
// which survives the process being killed at any point (the kernel already holds the
// bytes); only a power cut can roll back the last few commits, never tear one. FULL would
// add an fsync to every write (~100 us here) for protection the game does not need.
// Empty when another program's lock kept the mode from being set.
std::optional<bool> UseWriteAheadLog(sqlite3* db, const std::string& name) {
    int rc = SQLITE_OK;
    Statement mode = Prepare(db, "PRAGMA journal_mode=WAL;", rc);
    std::string chosen;
    if (rc == SQLITE_OK && (rc = sqlite3_step(mode.get())) == SQLITE_ROW) chosen = ColumnText(mode.get(), 0);
    mode.reset();
    if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED) return std::nullopt;
    if (chosen != "wal") {
        log::Error("Preference store {}: write-ahead log unavailable ({}); using the rollback journal", name,
                   chosen.empty() ? sqlite3_errmsg(db) : chosen);
    }
    ApplyConnectionSettings(db);
    return chosen == "wal";
}

// Read-only access to a file we may not write: through the normal locks when they can be
// taken, else as an unlocked snapshot.
OpenedPrefFile OpenForReading(const fs::path& file, const Patience& patience, const std::string& why) {
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
        std::string error;
        Connection db = OpenConnection(file, mode, error);
        if (!db) continue;
        SetPatience(db.get(), patience);
        Layout layout = Layout::None;
        Diagnosis diagnosis = Examine(db.get(), layout);
        if (diagnosis.health == Health::Locked) return FromDiagnosis(diagnosis);
        if (diagnosis.health == Health::Damaged) {
            return NotReached(FileReach::Unusable, "damaged (" + diagnosis.detail + ") and read-only");
        }
        if (diagnosis.health != Health::Healthy) continue;
        if (layout == Layout::TwoColumns) {
            return NotReached(FileReach::Locked,
                              "its older table layout cannot be updated while it is read-only");
        }
        OpenedPrefFile result;
        result.reach = FileReach::ReadOnly;
        result.db = std::move(db);
        result.detail = why;
        return result;
    }
    return NotReached(FileReach::Locked, why);
}

bool Migrate(sqlite3* db, const std::string& name, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, kMigrateTwoColumnTable, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return false;
    }
    log::Info("Preference store {}: moved its entries from the older two-column table", name);
    return true;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool LeaveWriteAheadLog(sqlite3* db, std::string& error) {
    int rc = SQLITE_OK;
    Statement mode = Prepare(db, "PRAGMA journal_mode=MEMORY;", rc);
    std::string chosen;
    if (rc == SQLITE_OK && (rc = sqlite3_step(mode.get())) == SQLITE_ROW) chosen = ColumnText(mode.get(), 0);
    if (chosen == "memory") return true;
    error = chosen.empty() ? sqlite3_errmsg(db) : "the journal stayed '" + chosen + "'";
    return false;
}

void ApplyConnectionSettings(sqlite3* db) {
    sqlite3_exec(db, kConnectionSettings, nullptr, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(db, 0);
}

bool CreateTable(sqlite3* db, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

OpenedPrefFile OpenPrefFile(const fs::path& file, const Patience& patience) {
    const std::string name = file.string();
    std::error_code ec;
    if (file.has_parent_path() && !fs::is_directory(file.parent_path(), ec)) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return NotReached(FileReach::Unusable, "cannot create its folder: " + ec.message());
    }

    const std::vector<std::string> companions = ExistingCompanions(file);
    std::string error;
    Connection db = OpenConnection(file, OpenMode::ReadWriteCreate, error);
    if (!db) {
        std::error_code existsError;
        if (fs::is_regular_file(file, existsError)) return OpenForReading(file, patience, error);
        return NotReached(FileReach::Unusable, "cannot open: " + error);
    }
    SetPatience(db.get(), patience);

    // Closing normally would fold the log into the main file and delete it: exactly the
    // bytes we must keep untouched if the file turns out to be damaged.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Layout layout = Layout::None;
    Diagnosis diagnosis = Examine(db.get(), layout);
    if (diagnosis.health == Health::Damaged) {
        db.reset();
        std::optional<fs::path> kept = MoveAside(file, companions, error);
        if (!kept) {
            return NotReached(FileReach::Unusable, "damaged (" + diagnosis.detail +
                                                       ") and could not be moved aside (" + error + ")");
        }
        log::Error("Preference store {} is damaged ({}); kept it as {} and started a fresh store", name,
                   diagnosis.detail, kept->string());
        db = OpenConnection(file, OpenMode::ReadWriteCreate, error);
        if (!db) return NotReached(FileReach::Unusable, "cannot create a fresh store: " + error);
        SetPatience(db.get(), patience);
        diagnosis = Examine(db.get(), layout);
    }
    if (diagnosis.health == Health::ReadOnly) {
        db.reset();
        return OpenForReading(file, patience, diagnosis.detail);
    }
    if (diagnosis.health != Health::Healthy) return FromDiagnosis(diagnosis);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        db.reset();
        return OpenForReading(file, patience, "the file is read-only");
    }
    OpenedPrefFile result;
    std::optional<bool> logged = UseWriteAheadLog(db.get(), name);
    if (!logged) return NotReached(FileReach::Locked, sqlite3_errmsg(db.get()));
    result.logged = *logged;
    if (layout == Layout::TwoColumns && !Migrate(db.get(), name, error)) {
        Diagnosis failure = Failure(db.get(), sqlite3_extended_errcode(db.get()));
        if (failure.health == Health::Locked) return NotReached(FileReach::Locked, error);
        return NotReached(FileReach::Unusable, "cannot update its older table: " + error);
    }
    if (!CreateTable(db.get(), error)) {
        int rc = sqlite3_extended_errcode(db.get());
        if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED) {
            return NotReached(FileReach::Locked, error);
        }
        return NotReached(FileReach::Unusable, "cannot create the table: " + error);
    }
    result.reach = FileReach::Writable;
    result.db = std::move(db);
    return result;
}

}  // namespace engine::prefs_sqlite
