#include "engine/store/SqlitePreferencesStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/StorageSync.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Runs a statement that returns at most one text row (pragmas); the row lands in `row`.
int StepOnce(sqlite3* db, const char* sql, std::string* row = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && row) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *row = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? SQLITE_OK : (rc == SQLITE_DONE ? SQLITE_OK : rc);
}

bool IsLockError(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

bool FolderWritable(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// Writing needs the file and its folder (for the WAL and its index).
bool Writable(const std::string& path) {
    return access(path.c_str(), W_OK) == 0 && FolderWritable(path);
}

// The path as a "file:" URI, so that no character of it is taken for a query or a fragment.
std::string UriPath(const std::string& path) {
    std::string absolute = fs::absolute(path).string();
    std::string out;
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    if (fs::is_directory(path_, ec)) {
        Log::Error("Preferences file \"" + path_ +
                   "\" is a folder, not a save file; it is left as it is and progress is kept in memory "
                   "for this run only");
        OpenInMemory();
        return;
    }
    const bool existed = Exists(path_);  // holding the file creates it
    if (!Lock()) {
        inUseElsewhere_ = true;
        Log::Error("Preferences file \"" + path_ +
                   "\" is in use by another copy of the game; this one keeps progress in memory only");
        OpenInMemory();
        return;
    }
    if (existed && !Writable(path_)) {
        OpenReadOnly("the file or its folder is read-only");
        return;
    }
    OpenResult first = OpenWaiting(path_);
    if (first.ok) {
        persistent_ = true;
        return;
    }
    if (first.readOnly) {
        OpenReadOnly(first.reason);
        return;
    }
    if (first.locked || !existed) {
        Log::Error("Preferences file \"" + path_ + "\" could not be opened (" + first.reason +
                   "); progress is kept in memory for this run only");
        OpenInMemory();
        return;
    }
    ReplaceUnusable(first.reason);
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    Close();
    Unlock();
}

bool SqlitePreferencesStore::Lock() {
    return lock_.Acquire(path_);
}

void SqlitePreferencesStore::Unlock() {
    lock_.Release();
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::OpenWaiting(const std::string& location) {
    // Switching to WAL answers "locked" at once, without the busy timeout: wait here instead.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        OpenResult result = OpenAt(location);
        if (!result.locked || std::chrono::steady_clock::now() >= giveUp) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void SqlitePreferencesStore::OpenReadOnly(const std::string& why) {
    std::string reason;
    Copy copy = CopyIntoMemory(false, reason);
    // A read-only folder cannot hold the WAL index; the file alone is then read as it stands.
    if (copy == Copy::Unreadable) copy = CopyIntoMemory(true, reason);
    if (copy == Copy::Done) {
        readOnly_ = true;
        Log::Error("Preferences file \"" + path_ + "\" cannot be written (" + why +
                   "); its progress was read, the file is left untouched and this run keeps changes in "
                   "memory only");
        return;
    }
    if (copy == Copy::NotADatabase && FolderWritable(path_)) {
        ReplaceUnusable(reason);
        return;
    }
    Log::Error("Preferences file \"" + path_ + "\" cannot be written and could not be read (" + reason +
               "); it is left untouched and progress is kept in memory for this run only");
    OpenInMemory();
}

SqlitePreferencesStore::Copy SqlitePreferencesStore::CopyIntoMemory(bool immutable, std::string& reason) {
    sqlite3* source = nullptr;
    std::string name = immutable ? "file:" + UriPath(path_) + "?immutable=1" : path_;
    int rc = sqlite3_open_v2(name.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    auto fail = [&](Copy kind, std::string why) {
        reason = std::move(why);
        sqlite3_close(source);
        return kind;
    };
    std::string check;
    if (rc == SQLITE_OK) rc = StepOnce(source, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        int code = rc & 0xff;
        bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return fail(damaged ? Copy::NotADatabase : Copy::Unreadable,
                    source ? sqlite3_errmsg(source) : sqlite3_errstr(rc));
    }
    if (check != "ok") return fail(Copy::NotADatabase, "integrity check: " + check);

    std::string tables;
    StepOnce(source, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tables);
    sqlite3_stmt* rows = nullptr;
    // A database without the table (an empty file is one) simply holds no progress yet.
    if (tables != "0" &&
        sqlite3_prepare_v2(source, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK)
        return fail(Copy::NotADatabase, sqlite3_errmsg(source));
    OpenInMemory();
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column)
            sqlite3_bind_value(upsert_, column + 1, sqlite3_column_value(rows, column));
        Run(upsert_, "(copy)", "copy");
    }
    sqlite3_finalize(rows);
    sqlite3_close(source);
    return Copy::Done;
}

void SqlitePreferencesStore::ReplaceUnusable(const std::string& reason) {
    std::string moveError;
    std::string aside = MoveAside(moveError);
    if (aside.empty()) {
        Log::Error("Preferences file \"" + path_ + "\" is not a usable database (" + reason +
                   ") and could not be moved aside (" + moveError +
                   "); it is left untouched and progress is kept in memory for this run only");
        OpenInMemory();
        return;
    }
    setAsidePath_ = aside;
    // The lock went with the old file; the new one is held in its place.
    Unlock();
    if (!Lock()) {
        inUseElsewhere_ = true;
        Log::Error(
            "Preferences file \"" + path_ + "\" is not a usable database (" + reason +
            "); it was moved to \"" + aside +
            "\", and another copy of the game started a new one; this one keeps progress in memory only");
        OpenInMemory();
        return;
    }
    OpenResult fresh = OpenWaiting(path_);
    if (fresh.ok) {
        persistent_ = true;
        Log::Error("Preferences file \"" + path_ + "\" is not a usable database (" + reason +
                   "); it was moved to \"" + aside + "\" and a new one was started");
        return;
    }
    Log::Error("Preferences file \"" + path_ + "\" is not a usable database (" + reason +
               "); it was moved to \"" + aside + "\", but a new one could not be made (" + fresh.reason +
               "); progress is kept in memory for this run only");
    OpenInMemory();
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::OpenAt(const std::string& location) {
    OpenResult result;
    int rc = sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        result.locked = IsLockError(code);
        result.reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Close();
        return result;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Another copy of the game writing at the same moment is waited for, not mistaken for damage.
    sqlite3_busy_timeout(db_, 2000);

    std::string mode;
    if ((rc = StepOnce(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if ((rc = StepOnce(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    std::string check;
    if ((rc = StepOnce(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        result.reason = "integrity check: " + check;
        Close();
        return result;
    }
    rc = StepOnce(db_,
                  "CREATE TABLE IF NOT EXISTS prefs ("
                  "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)");
    if (rc != SQLITE_OK) return fail(rc);
    // A table of another shape under the same name fails here, before anything is written.
    if (!Prepare("SELECT kind, value FROM prefs WHERE key = ?1", &select_) ||
        !Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", &upsert_) ||
        !Prepare("DELETE FROM prefs WHERE key = ?1", &delete_) || !Prepare("DELETE FROM prefs", &deleteAll_))
        return fail(sqlite3_errcode(db_));
    // Some sound files are only ever read (a newer file format, for one): find out now, with a
    // write that is rolled back, rather than at the first lost write.
    rc = StepOnce(db_, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        rc = StepOnce(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('', 0, 0)");
        std::string why = sqlite3_errmsg(db_);
        int ended = StepOnce(db_, "ROLLBACK");
        if (rc == SQLITE_OK) rc = ended;
        result.reason = why;
    }
    if ((rc & 0xff) == SQLITE_READONLY) {
        result.readOnly = true;
        Close();
        return result;
    }
    if (rc != SQLITE_OK) return fail(rc);
    result.ok = true;
    return result;
}

bool SqlitePreferencesStore::Prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

void SqlitePreferencesStore::Close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqlitePreferencesStore::OpenInMemory() {
    persistent_ = false;
    OpenAt(":memory:");
}

std::string SqlitePreferencesStore::MoveAside(std::string& error) {
    std::string base = path_ + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 1; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm"); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A leftover log of the old file must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (Exists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
    }
    return aside;
}

bool SqlitePreferencesStore::Lookup(const std::string& key, int& kind, double& value) {
    if (!select_) return false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        kind = sqlite3_column_int(select_, 0);
        value = sqlite3_column_double(select_, 1);
    } else if (rc != SQLITE_DONE) {
        ReportFailure("read", key);
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return rc == SQLITE_ROW;
}

bool SqlitePreferencesStore::Read(const std::string& key, Kind kind, double& value) {
    int storedKind = -1;
    return Lookup(key, storedKind, value) && storedKind == static_cast<int>(kind);
}

void SqlitePreferencesStore::Write(const std::string& key, Kind kind, double value) {
    if (!upsert_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    if (kind == Kind::Int)
        sqlite3_bind_int64(upsert_, 3, static_cast<sqlite3_int64>(value));
    else
        sqlite3_bind_double(upsert_, 3, value);
    Run(upsert_, key, "write");
}

void SqlitePreferencesStore::Run(sqlite3_stmt* statement, const std::string& key, const char* what) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        ReportFailure(what, key);
    else if (persistent_)
        StorageSync::Committed();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SqlitePreferencesStore::ReportFailure(const char* what, const std::string& key) {
    Log::Error("Preferences file \"" + path_ + "\": could not " + what + " \"" + key + "\" (" +
               sqlite3_errmsg(db_) + ")");
}

int SqlitePreferencesStore::GetInt(const std::string& key, int defaultValue) {
    double value = 0.0;
    return Read(key, Kind::Int, value) ? static_cast<int>(value) : defaultValue;
}

void SqlitePreferencesStore::SetInt(const std::string& key, int value) {
    Write(key, Kind::Int, value);
}

float SqlitePreferencesStore::GetFloat(const std::string& key, float defaultValue) {
    double value = 0.0;
    return Read(key, Kind::Float, value) ? static_cast<float>(value) : defaultValue;
}

void SqlitePreferencesStore::SetFloat(const std::string& key, float value) {
    Write(key, Kind::Float, value);
}

bool SqlitePreferencesStore::HasKey(const std::string& key) {
    int kind = -1;
    double value = 0.0;
    return Lookup(key, kind, value);
}

void SqlitePreferencesStore::DeleteKey(const std::string& key) {
    if (!delete_) return;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Run(delete_, key, "delete");
}

void SqlitePreferencesStore::DeleteAll() {
    if (!deleteAll_) return;
    if (sqlite3_step(deleteAll_) != SQLITE_DONE)
        Log::Error("Preferences file \"" + path_ + "\": could not delete all keys (" + sqlite3_errmsg(db_) +
                   ")");
    else if (persistent_)
        StorageSync::Committed();
    sqlite3_reset(deleteAll_);
}

}  // namespace engine
